/*
 * Turns touches into movement along a surface. A touch on the object claims one finger and stores
 * the offset between the touched surface point and the object; later reports from that finger cast
 * a new ray and place the object by the same offset, until the finger is lifted. fingerId marks
 * the holder, while drag, switched off by two-finger gestures, suspends movement without giving
 * the finger up.
 */
#include "builder/DragItem.h"

#include <glm/gtc/quaternion.hpp>

#include "builder/ItemGesture.h"
#include "builder/SelectItem.h"
#include "platform/engine/Registry.h"
#include "platform/gestures/TouchGestures.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace arbook {

using gestures::Gesture;
using gestures::GestureType;
using gestures::TouchGestures;

// The colour is kept because On_TouchUp puts it back. Without a main camera touchLook stays empty
// and the look is left alone.
void DragItem::Start() {
  if (auto* renderer = getComponent<eng::Renderer>())
    if (auto material = renderer->material()) startColor = material->color;
  startPos = transform().position();
  if (eng::Camera* camera = eng::Camera::main())
    touchLook = eng::Ref<TouchLook>(camera->getComponent<TouchLook>());
}

void DragItem::OnEnable() {
  TouchGestures::subscribe(*this, GestureType::TouchStart,
                           [this](const Gesture& g) { On_TouchStart(g); });
  TouchGestures::subscribe(*this, GestureType::TouchDown,
                           [this](const Gesture& g) { On_TouchDown(g); });
  TouchGestures::subscribe(*this, GestureType::TouchUp,
                           [this](const Gesture& g) { On_TouchUp(g); });
  TouchGestures::subscribe(*this, GestureType::TouchStart2Fingers,
                           [this](const Gesture& g) { On_TouchStart2Fingers(g); });
  TouchGestures::subscribe(*this, GestureType::TouchUp2Fingers,
                           [this](const Gesture& g) { On_TouchUp2Fingers(g); });
}

void DragItem::OnDisable() {
  Unsubscribe();
}

void DragItem::OnDestroy() {
  Unsubscribe();
  // An object destroyed while held gets no touch up any more, so the camera's look is turned back
  // on here if dragging is allowed.
  if (TouchLook* look = touchLook.get(); drag && look && !look->enabled()) look->setEnabled(true);
}

void DragItem::Unsubscribe() {
  TouchGestures::unsubscribeAll(*this);
}

// Casts from the main camera through the screen point. The outputs are written only on a hit, so a
// miss leaves the caller's values as they were.
bool DragItem::surfaceUnder(glm::vec2 screenPoint, glm::vec3& point,
                            eng::ObjectRef& surface) const {
  eng::Camera* camera = eng::Camera::main();
  eng::RaycastHit hit;
  if (!camera || !eng::Physics::raycastFromScreen(*camera, screenPoint, hit, eng::kInfinity,
                                                  movableSurfaceLayer))
    return false;
  point = hit.point;
  surface = hit.collider->object();
  return true;
}

void DragItem::On_TouchStart(const Gesture& gesture) {
  // A second finger is refused while one holds the object.
  if (gesture.isOverGui || !drag || !touchesObject(gesture, sceneObject()) || fingerId != -1)
    return;
  fingerId = gesture.fingerIndex;
  transform().setAsLastSibling();
  if (auto* select = getComponent<SelectItem>()) select->Select();
  if (colorOnSelection) setTint(selectionColor);
  if (TouchLook* look = touchLook.get(); look && look->enabled()) look->setEnabled(false);
  glm::vec3 point;
  // Keeps the object from jumping to the finger: at x 2 and touched at 2.5 the offset is 0.5, so a
  // finger at 4 puts it at 3.5.
  if (surfaceUnder(gesture.position, point, currentSurface))
    deltaPosition = point - transform().position();
}

void DragItem::On_TouchDown(const Gesture& gesture) {
  if (gesture.fingerIndex != fingerId || !drag || gesture.isOverGui ||
      !touchesObject(gesture, sceneObject()))
    return;
  glm::vec3 point;
  eng::ObjectRef surface;
  if (!surfaceUnder(gesture.position, point, surface)) return;
  if (!(surface == currentSurface)) {
    // The old offset was measured on the surface left behind, so it is dropped and the object's
    // origin goes to the point under the finger.
    currentSurface = surface;
    deltaPosition = glm::vec3(0.0f);
    // Face along the new surface, keeping the turn about the object's own z axis.
    const float ownZ = glm::radians(transform().eulerAngles().z);
    transform().setRotation(surface->transform().rotation() *
                            glm::angleAxis(ownZ, glm::vec3(0, 0, 1)));
  }
  transform().setPosition(point - deltaPosition);
}

void DragItem::On_TouchUp(const Gesture& gesture) {
  // Checks only the finger, so the hold ends wherever it is lifted, even over the interface or off
  // the object.
  if (gesture.fingerIndex != fingerId) return;
  fingerId = -1;
  if (colorOnSelection) setTint(startColor);
  setTouchLook(true);
}

// There is no test for this object: two fingers anywhere suspend the drag, and fingerId stays as
// it is.
void DragItem::On_TouchStart2Fingers(const Gesture&) {
  drag = false;
}

void DragItem::On_TouchUp2Fingers(const Gesture&) {
  drag = true;
}

void DragItem::setTint(eng::Color color) {
  if (auto* renderer = getComponent<eng::Renderer>())
    if (auto material = renderer->material()) material->color = color;
}

void DragItem::setTouchLook(bool on) {
  if (TouchLook* look = touchLook.get()) look->setEnabled(on);
}

REGISTER_COMPONENT_DERIVED(
    DragItem, MovementItem, field("fingerId", &DragItem::fingerId), field("drag", &DragItem::drag),
    field("colorOnSelection", &DragItem::colorOnSelection),
    field("movableSurfaceLayer", &DragItem::movableSurfaceLayer),
    field("selectionColor", &DragItem::selectionColor), field("startPos", &DragItem::startPos),
    field("deltaPosition", &DragItem::deltaPosition), field("startColor", &DragItem::startColor),
    field("currentSurface", &DragItem::currentSurface), field("touchLook", &DragItem::touchLook));

}  // namespace arbook
