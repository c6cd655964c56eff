/*
 * Turns touches, or the mouse when there are none, into OnPress, OnClick and OnRelease messages
 * for the object under the pointer. All fingers share one lastSelected, which is this object
 * itself while nothing is pressed.
 */
#include "explore/TouchInput.h"

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"

namespace arbook {

using eng::Input;
using eng::TouchPhase;

void TouchInput::Awake() {
  if (!lastSelected) lastSelected = sceneObject();
}

void TouchInput::FixedUpdate() {
  if (Input::touchCount() == 0) {
    glm::vec2 mouse = Input::mousePosition();
    // The held test comes last because the button also counts as held in the frame it goes down.
    if (Input::getMouseButtonDown(0))
      relay(Contact::Down, mouse);
    else if (Input::getMouseButtonUp(0))
      relay(Contact::Up, mouse);
    else if (Input::getMouseButton(0))
      relay(Contact::Held, mouse);
    return;
  }
  for (const eng::Touch& touch : Input::touches()) {
    if (touch.phase == TouchPhase::Began)
      relay(Contact::Down, touch.position);
    else if (touch.phase == TouchPhase::Ended)
      relay(Contact::Up, touch.position);
    else
      relay(Contact::Held, touch.position);
  }
}

void TouchInput::relay(Contact contact, glm::vec2 screenPoint) {
  eng::Camera* camera = cam.get();
  eng::RaycastHit hit;
  // A ray that hits nothing sends no message and leaves lastSelected as it is.
  if (!camera || !eng::Physics::raycastFromScreen(*camera, screenPoint, hit, eng::kInfinity, layer))
    return;
  eng::ObjectRef touched = *hit.sceneObject();
  switch (contact) {
    case Contact::Down:
      if (!(touched == lastSelected)) lastSelected = touched;
      if (lastSelected) lastSelected->sendMessage("OnPress");
      break;
    case Contact::Up:
      if (lastSelected) lastSelected->sendMessage("OnRelease");
      // Back to the resting value, so the next press starts afresh.
      lastSelected = sceneObject();
      break;
    case Contact::Held:
      if (!lastSelected) break;
      if (!(touched == lastSelected)) lastSelected->sendMessage("OnRelease");
      lastSelected->sendMessage("OnClick");
      break;
  }
}

REGISTER_COMPONENT(TouchInput, field("cam", &TouchInput::cam), field("layer", &TouchInput::layer),
                   field("lastSelected", &TouchInput::lastSelected))

}  // namespace arbook
