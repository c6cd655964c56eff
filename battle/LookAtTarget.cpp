/*
 * Steers a look-at solver by moving its weight and target a limited step per frame, so the head
 * does not snap. Awake finds the solver and the sight sense; LateUpdate follows the closest seen
 * target; the collision callbacks set isTouching, which sends the head back to its resting point.
 */
#include "battle/LookAtTarget.h"

#include <algorithm>

#include "battle/SightSense.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderer.h"

namespace arbook {

void LookAtTarget::Awake() {
  if (!lookAt) lookAt = eng::Ref<ik::LookAtIK>(getComponent<ik::LookAtIK>());
  if (!sightSense) sightSense = eng::Ref<SightSense>(getComponentInParent<SightSense>(true));
  // The sense may sit on another branch of the character, so the second search starts at the root
  // and goes down.
  if (!sightSense)
    if (auto* root = transform().root().sceneObject().getComponentInChildren<SightSense>(true))
      sightSense = eng::Ref<SightSense>(root);
  if (aim)
    if (auto* marker = aim->getComponent<eng::Renderer>()) marker->setEnabled(debug);
}

void LookAtTarget::LateUpdate() {
  ik::LookAtIK* solver = lookAt.get();
  if (!solver || !aim) return;
  const SightSense* sight = sightSense.get();
  const eng::ObjectRef closest = sight ? sight->closestTarget : eng::ObjectRef();
  eng::Transform& marker = aim->transform();
  float goalWeight = 1;
  if (!closest || isTouching) {
    goalWeight = 0;
    marker.setLocalPosition(defaultLocalPos);
  } else {
    marker.setPosition(closest->transform().position());
  }
  // One step limits both the weight and the distance: damping 5 and a frame of 0.02 s give 0.1, so
  // the weight needs ten frames from 0 to 1 while the target moves 0.1 units a frame.
  const float step = eng::Time::deltaTime() * damping;
  solver->positionWeight += std::clamp(goalWeight - solver->positionWeight, -step, step);
  const glm::vec3 goal = marker.position() + offset;
  const glm::vec3 d = goal - solver->target;
  // Taking the goal once it is within a step prevents overshoot, and it keeps normalize away from
  // a zero vector when the target is already there.
  solver->target = glm::length(d) <= step ? goal : solver->target + glm::normalize(d) * step;
  targetPos = solver->target;
  targetWeight = solver->positionWeight;
}

bool LookAtTarget::onSightLayers(const eng::Collision& collision) const {
  const SightSense* sight = sightSense.get();
  return sight && collision.sceneObject &&
         eng::layerInMask(collision.sceneObject->layer(), sight->sightLayer);
}

void LookAtTarget::OnCollisionStay(const eng::Collision& collision) {
  if (!onSightLayers(collision)) return;
  if (!isTouching) eng::Log::info("LookAtTarget touching " + collision.sceneObject->name());
  // Set again on each Stay call, so if two objects touch and one leaves, the other's next call
  // restores the flag that OnCollisionExit cleared.
  isTouching = true;
}

void LookAtTarget::OnCollisionExit(const eng::Collision& collision) {
  if (!onSightLayers(collision)) return;
  isTouching = false;
  offset = glm::vec3(0.0f);
}

REGISTER_COMPONENT(LookAtTarget, field("lookAt", &LookAtTarget::lookAt),
                   field("sightSense", &LookAtTarget::sightSense),
                   field("damping", &LookAtTarget::damping), field("aim", &LookAtTarget::aim),
                   field("defaultLocalPos", &LookAtTarget::defaultLocalPos),
                   field("offset", &LookAtTarget::offset), field("debug", &LookAtTarget::debug))

}  // namespace arbook
