/*
 * Drives two separate IK effects from LateUpdate. For the look-at, the refreshTarget routine picks
 * a target at intervals, while updateLookAt eases the aim point and the solver weight towards it
 * each frame. For the injury, updateInjury reads the character's health to raise the amplifier
 * weight and lower the walk speed. Each effect has its own shutdown flag: the look-at one ends the
 * routine and lets the head ease back, the injury one stops updates while its solvers go off at
 * once.
 */
#include "battle/FBBIKController.h"

#include <algorithm>
#include <cmath>

#include "battle/AbstractBrain.h"
#include "battle/AbstractCharacter.h"
#include "battle/CharacterBehaviour.h"
#include "battle/SightSense.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace arbook {

namespace {
// Never passes the goal: from 0.9 to 1 with a step of 0.25 gives 1, not 1.15.
float stepTowards(float from, float to, float step) {
  return from < to ? std::min(from + step, to) : std::max(from - step, to);
}
glm::vec3 stepTowards(glm::vec3 from, glm::vec3 to, float step) {
  const glm::vec3 d = to - from;
  const float length = glm::length(d);
  // The second test keeps the division away from a near-zero length when the step is smaller
  // still.
  return length <= step || length < 1e-9f ? to : from + d / length * step;
}
}  // namespace

void FBBIKController::OnEnable() {
  if (!character)
    character = eng::Ref<AbstractCharacter>(getComponentInParent<AbstractCharacter>(true));
  if (AbstractCharacter* c = character.get())
    if (AbstractBrain* mind = c->brain.get()) sightSense = mind->sight;
  if (isLookAtActive) {
    // OnDisable sets this flag, and refreshTarget would end at once if it were still set.
    lookAtShuttingDown = false;
    // Read before updateLookAt starts moving the aim object; its y and z give the rest point's
    // height and distance.
    if (aimLookAt) defaultPos_ = aimLookAt->transform().localPosition();
    startRoutine(refreshTarget());
  } else if (ik::LookAtIK* solver = lookAt.get()) {
    solver->setEnabled(false);
  }
  // The injury solvers start switched off; updateInjury enables them once health is below 5.
  if (ik::OffsetAmplifier* a = amplifier.get()) a->setEnabled(false);
  if (ik::FullBodyBipedIK* body = fbbik.get()) body->setEnabled(false);
}

void FBBIKController::OnDisable() {
  lookAtShuttingDown = true;
  DisableInjuryIK();
}

void FBBIKController::DisableInjuryIK() {
  injuryShuttingDown = true;
  if (ik::OffsetAmplifier* a = amplifier.get()) a->setEnabled(false);
  if (ik::FullBodyBipedIK* body = fbbik.get()) body->setEnabled(false);
}

eng::Routine FBBIKController::refreshTarget() {
  while (!lookAtShuttingDown) {
    if (!sightSense)  // the brain may have been wired after this component woke
      if (AbstractCharacter* c = character.get())
        if (AbstractBrain* mind = c->brain.get()) sightSense = mind->sight;
    if (SightSense* s = sightSense.get()) target = s->closestTarget;
    // The wait counts frames: 16 gives a new target about every 0.53 seconds at 30 frames a
    // second. The value must be at least 1, because the loop yields only here.
    for (int i = 0; i < refreshTargetFPS; ++i) co_await eng::nextFrame();
  }
}

void FBBIKController::LateUpdate() {
  const float dt = eng::Time::deltaTime();
  if (isLookAtActive) updateLookAt(dt);
  updateInjury(dt);
}

void FBBIKController::updateLookAt(float dt) {
  ik::LookAtIK* solver = lookAt.get();
  if (!solver || !aimLookAt) return;
  glm::vec3 goal;
  float goalWeight;
  if (target && !lookAtShuttingDown) {
    goal = target->transform().position();
    goalWeight = 1;
  } else {
    const eng::Transform& me = (character ? character->transform() : transform());
    // With the default (0, 1, 2) the rest point is two units ahead and one up; x is not used, so
    // the head returns to straight ahead.
    goal = me.position() + me.forward() * defaultPos_.z + me.up() * defaultPos_.y;
    goalWeight = 0;
  }
  eng::Transform& aim = aimLookAt->transform();
  // Damping is a speed per second, used for distance and weight alike. At 5, a frame of 0.02
  // seconds moves the aim by up to 0.1, and the weight goes from 0 to 1 in 0.2 seconds.
  aim.setPosition(stepTowards(aim.position(), goal, dt * damping));
  solver->positionWeight = stepTowards(solver->positionWeight, goalWeight, dt * damping);
  lookAtWeight = solver->positionWeight;
  // The solver gets the eased point, not the goal, so a change of target does not make the head
  // jump.
  solver->target = aim.position();
}

void FBBIKController::updateInjury(float dt) {
  AbstractCharacter* c = character.get();
  if (!c || injuryShuttingDown) return;
  const Parameters& p = c->parameters();
  if (p.health >= 5) return;
  if (isAmplifierActive) {
    ik::OffsetAmplifier* a = amplifier.get();
    if (a && !a->enabled()) a->setEnabled(true);
    if (ik::FullBodyBipedIK* body = fbbik.get(); body && !body->enabled()) body->setEnabled(true);
    // Lower health raises the goal weight: 0.25 at health 4, 0.5 at 2, and 1 from health 1 down.
    // The weight nears it by at most 1 per second, and the test for zero protects the division.
    if (a && p.health > 0)
      a->weight = stepTowards(a->weight, std::clamp(1 / p.health, 0.0f, 1.0f), dt);
  }
  // The factor is the root of health over 10: about 0.71 just below health 5, 0.6 at 3.6, and
  // never less than 0.5, which is reached at 2.5. The speed must not be negative, or the clamp
  // bounds would be reversed.
  if (p.health > 0)
    if (CharacterBehaviour* body = c->body.get())
      body->SetSpeedParameter(
          std::clamp(p.speed * std::sqrt(p.health / 10), p.speed * 0.5f, p.speed));
}

REGISTER_COMPONENT(FBBIKController, field("character", &FBBIKController::character),
                   field("lookAt", &FBBIKController::lookAt),
                   field("fbbik", &FBBIKController::fbbik),
                   field("amplifier", &FBBIKController::amplifier),
                   field("isLookAtActive", &FBBIKController::isLookAtActive),
                   field("damping", &FBBIKController::damping),
                   field("aimLookAt", &FBBIKController::aimLookAt),
                   field("refreshTargetFPS", &FBBIKController::refreshTargetFPS),
                   field("isAmplifierActive", &FBBIKController::isAmplifierActive),
                   field("debug", &FBBIKController::debug),
                   handler("DisableLookAt", &FBBIKController::DisableLookAt),
                   handler("DisableInjuryIK", &FBBIKController::DisableInjuryIK))

}  // namespace arbook
