/*
 * Moves the camera between a centre pose and a pose in front of a picked item. The gesture
 * handlers only check the state and call moveTo, which records start and target; Update then
 * interpolates between them frame by frame. isInInspectMode and isMoving gate both handlers, so a
 * flight always finishes before another can begin.
 */
#include "explore/CameraInspection.h"

#include <algorithm>

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/gestures/TouchGestures.h"

namespace arbook {
namespace {

// The direction must be neither zero nor straight up or down, since no orientation with y as up
// follows from it.
glm::quat lookAlong(glm::vec3 direction) {
  return glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0, 1, 0));
}

}  // namespace

void CameraInspection::Awake() {
  if (!gyroCam) gyroCam = getComponent<GyroCam>();
  if (!touchLook) touchLook = getComponent<TouchLook>();
}

void CameraInspection::OnEnable() {
  using gestures::Gesture;
  using gestures::GestureType;
  doubleTap_ = gestures::TouchGestures::subscribe(
      *this, GestureType::DoubleTap,
      [this](const Gesture& g) { DoubleTapGesture(g.pickedObject); });
  simpleTap_ = gestures::TouchGestures::subscribe(
      *this, GestureType::SimpleTap, [this](const Gesture& g) { BackToCenter(g.isOverGui); });
}

void CameraInspection::OnDisable() {
  gestures::TouchGestures::unsubscribe(doubleTap_);
  gestures::TouchGestures::unsubscribe(simpleTap_);
}

void CameraInspection::DoubleTapGesture(eng::ObjectRef picked) {
  eng::SceneObject* item = picked.get();
  if (!item || item->tag() != "MovableItem" || isInInspectMode || isMoving) return;
  // Set before moveTo, which reads it to decide whether to keep a distance from the destination.
  isInInspectMode = true;
  bool looking = (gyroCam && gyroCam->enabled()) || (touchLook && touchLook->enabled());
  if (looking)
    if (eng::SceneObject* centre = centerCamera.get())
      centre->transform().setRotation(lookAlong(-transform().forward()));
  if (gyroCam) gyroCam->Enable(false);
  moveTo(item->transform());
}

void CameraInspection::BackToCenter(bool overUI) {
  if (overUI || !isInInspectMode || isMoving) return;
  isInInspectMode = false;
  if (eng::SceneObject* centre = centerCamera.get()) moveTo(centre->transform());
}

void CameraInspection::moveTo(eng::Transform& destination) {
  targetRotation_ = lookAlong(-destination.forward());
  targetPosition_ = destination.position();
  // Only an item gets a stand-off; the centre is flown to exactly. With scale (1, 1, 1) and a
  // multiplier of 2 the camera stops about 3.46 units in front of the item.
  if (isInInspectMode)
    targetPosition_ +=
        destination.forward() * itemDistanceMultiplier * glm::length(destination.localScale());
  startPosition_ = transform().position();
  startRotation_ = transform().rotation();
  t_ = 0;
  isMoving = true;
}

void CameraInspection::Update() {
  if (!isMoving) return;
  // A duration of zero or less arrives in one step and avoids the division. Capping at 1 makes the
  // last step land exactly on the target.
  t_ = movementDuration > 0 ? std::min(1.0f, t_ + eng::Time::deltaTime() / movementDuration) : 1;
  transform().setPositionAndRotation(glm::mix(startPosition_, targetPosition_, t_),
                                     glm::slerp(startRotation_, targetRotation_, t_));
  if (t_ < 1) return;
  isMoving = false;
  // The gyroscope camera comes back only after the return flight has landed, not when it begins.
  if (!isInInspectMode && gyroCam) gyroCam->Enable(true);
}

REGISTER_COMPONENT(CameraInspection, field("movementDuration", &CameraInspection::movementDuration),
                   field("itemDistanceMultiplier", &CameraInspection::itemDistanceMultiplier),
                   field("centerCamera", &CameraInspection::centerCamera),
                   field("isInInspectMode", &CameraInspection::isInInspectMode),
                   field("isMoving", &CameraInspection::isMoving),
                   handler("DoubleTapGesture", &CameraInspection::DoubleTapGesture),
                   handler("BackToCenter", &CameraInspection::BackToCenter))

}  // namespace arbook
