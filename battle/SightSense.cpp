/*
 * Turns the trigger callbacks of the view sphere into a list of objects in sight, a closest target
 * and two events. Entering objects are tested at once, while those staying inside are tested again
 * only while the refresh routine holds refreshNow true. The callbacks share the test in IsInSight,
 * and seen and lose change the list and the closest target together.
 */
#include "battle/SightSense.h"

#include <algorithm>
#include <limits>

#include "battle/AbstractCharacter.h"
#include "battle/OrbUtility.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"

namespace arbook {

using OrbUtilities::OrbUtility;

eng::Transform& SightSense::eyesTransform() const {
  return eyes ? eyes->transform() : transform();
}

void SightSense::Awake() {
  // The collider's centre is in its own local space, so the world position of the eyes has to be
  // converted first.
  if (eng::SphereCollider* range = viewRangeCollider.get())
    range->center = range->transform().inverseTransformPoint(eyesTransform().position());
}

void SightSense::OnEnable() {
  // Switching the view sphere off and on makes what is already inside report itself anew.
  if (eng::SphereCollider* range = viewRangeCollider.get()) {
    range->setEnabled(false);
    range->setEnabled(true);
  }
  startRoutine(refresh());
}

void SightSense::OnDisable() {
  // Clears the list without raising onLostObject, so listeners hear nothing when the sense is
  // switched off.
  Forget();
  refreshNow = false;
}

void SightSense::Forget() {
  closestTarget = {};
  sightingObjects.clear();
}

// refreshFPS counts frames to wait, not a rate: with 12 the flag is false for twelve frames and
// then true for one. With 0 or less the inner loop is skipped and the flag is true at every wait.
eng::Routine SightSense::refresh() {
  while (enabled()) {
    refreshNow = false;
    for (int i = 0; i < refreshFPS; ++i) co_await eng::nextFrame();
    refreshNow = true;
    co_await eng::nextFrame();
  }
}

// Two colliders belong to the same body when the search through their parents ends at the same
// character; without a character above this sense nothing counts as its own.
bool SightSense::ownBody(const eng::Collider& other) const {
  const auto* mine = getComponentInParent<AbstractCharacter>(true);
  return mine && other.getComponentInParent<AbstractCharacter>(true) == mine;
}

bool SightSense::IsInSight(const eng::Collider& other) const {
  if (other.isTrigger && !alsoTrigger) return false;
  if (!eng::layerInMask(other.sceneObject().layer(), sightLayer)) return false;
  if (ownBody(other)) return false;
  const eng::Transform& e = eyesTransform();
  const glm::vec3 toOther = other.transform().position() - e.position();
  // The full angle is split around the eyes' forward direction, so 110 accepts less than 55
  // degrees to either side. It is measured to the object's position, not to the nearest point of
  // its collider.
  return OrbUtility::UnsignedAngle(toOther, e.forward()) < fieldOfViewAngle / 2;
}

bool SightSense::Knows(const eng::ObjectRef& object) const {
  if (!object) return false;
  return std::any_of(sightingObjects.begin(), sightingObjects.end(),
                     [&](const auto& entry) { return entry.first == object->id(); });
}

float SightSense::Distance(const eng::ObjectRef& object) const {
  // Infinity makes an unknown object lose each comparison with a known one.
  if (!Knows(object)) return std::numeric_limits<float>::infinity();
  return glm::distance(object->transform().position(), transform().position());
}

eng::ObjectRef SightSense::Closest(const eng::ObjectRef& a, const eng::ObjectRef& b) const {
  const float da = Distance(a), db = Distance(b);
  if (da == std::numeric_limits<float>::infinity() && db == da) return {};
  // Equal distances go to the first argument.
  return db < da ? b : a;
}

eng::ObjectRef SightSense::GetClosest() const {
  eng::ObjectRef best;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const auto& [id, object] : sightingObjects) {
    const float d = Distance(object);
    // The strict comparison lets the object seen earlier win a tie.
    if (d < bestDistance) best = object, bestDistance = d;
  }
  return best;
}

void SightSense::seen(eng::Collider& other) {
  const eng::ObjectRef object = other.object();
  const bool isNew = !Knows(object);
  // Must come before the call to Closest, which treats objects missing from the list as infinitely
  // far away.
  if (isNew) sightingObjects.emplace_back(object->id(), object);
  closestTarget = closestTarget ? Closest(object, closestTarget) : object;
  // Only newcomers are announced, and only after the list and the closest target are up to date,
  // so a listener can read both.
  if (isNew) {
    const eng::Transform& me = transform();
    onSightObject.raise(
        object, Distance(object),
        OrbUtility::Angle(me.forward(), object->transform().position() - me.position()));
  }
}

void SightSense::lose(const eng::ObjectRef& object) {
  const bool wasClosest = closestTarget == object;
  std::erase_if(sightingObjects, [&](const auto& entry) { return entry.first == object->id(); });
  // Searched after the removal, or the lost object could be chosen again.
  if (wasClosest) closestTarget = GetClosest();
}

void SightSense::OnTriggerEnter(eng::Collider& other) {
  if (enabled() && IsInSight(other)) seen(other);
}

void SightSense::OnTriggerStay(eng::Collider& other) {
  if (!enabled() || !refreshNow) return;
  if (IsInSight(other)) {
    seen(other);
  } else if (Knows(other.object())) {
    lose(other.object());
    onLostObject.raise(other.object());
  }
}

void SightSense::OnTriggerExit(eng::Collider& other) {
  if (!enabled() || !Knows(other.object())) return;
  const bool stillInSight = IsInSight(other);
  lose(other.object());
  if (stillInSight) onLostObject.raise(other.object());
}

REGISTER_COMPONENT(SightSense, field("sightLayer", &SightSense::sightLayer),
                   field("fieldOfViewAngle", &SightSense::fieldOfViewAngle),
                   field("refreshFPS", &SightSense::refreshFPS), field("eyes", &SightSense::eyes),
                   field("viewRangeCollider", &SightSense::viewRangeCollider),
                   field("sphereCastSize", &SightSense::sphereCastSize),
                   field("alsoTrigger", &SightSense::alsoTrigger),
                   field("closestTarget", &SightSense::closestTarget),
                   field("refreshNow", &SightSense::refreshNow), field("debug", &SightSense::debug))

}  // namespace arbook
