/*
 * Turns a one-finger drag into a change of the object's local angles. While the component is
 * enabled, a Drag subscription passes gestures to MoveCamera; disabling the component ends that
 * subscription by its stored id.
 */
#include "explore/TouchLook.h"

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/gestures/TouchGestures.h"

namespace arbook {

void TouchLook::OnEnable() {
  subscription_ = gestures::TouchGestures::subscribe(
      *this, gestures::GestureType::Drag, [this](const gestures::Gesture& g) {
        MoveCamera(g.touchCount, g.deltaPosition, g.actionTime, g.isOverGui);
      });
}

void TouchLook::OnDisable() {
  gestures::TouchGestures::unsubscribe(subscription_);
}

void TouchLook::MoveCamera(int touchCount, glm::vec2 movement, float elapsed, bool overUI) {
  if (touchCount != 1 || overUI) return;
  float pitch = movement.y * sensitivityY * elapsed;
  float yaw = movement.x * sensitivityX * elapsed;
  // With invertX and invertY off both signs flip: a movement of (10, 0), sensitivity 5 and 0.02 s
  // give yaw 1, applied as -1.
  if (!invertY) pitch = -pitch;
  if (!invertX) yaw = -yaw;
  transform().setLocalEulerAngles(transform().localEulerAngles() + glm::vec3(pitch, yaw, 0.0f));
}

REGISTER_COMPONENT(TouchLook, field("sensitivityX", &TouchLook::sensitivityX),
                   field("sensitivityY", &TouchLook::sensitivityY),
                   field("invertX", &TouchLook::invertX), field("invertY", &TouchLook::invertY),
                   handler("MoveCamera", &TouchLook::MoveCamera))

}  // namespace arbook
