/*
 * Turns the animator's current state into bone rotations. Awake records the rest pose of each
 * assigned bone; every LateUpdate asks PoseFor for the offsets that belong to the playing state
 * and lays them over those rests. PoseFor depends on its arguments alone, so it can be checked
 * without a skeleton.
 */
#include "battle/BattleRig.h"

#include <cmath>

#include "battle/HashID.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace arbook {

namespace {
constexpr float kTwoPi = 6.2831853f;
float clamp01(float v) {
  return v < 0 ? 0 : (v > 1 ? 1 : v);
}
// 0 -> 1 -> 0 over the state's first cycle.
float hump(float t) {
  return std::sin(clamp01(t) * 3.14159265f);
}
}  // namespace

// Must run while the skeleton is still in its rest pose, since all later offsets are measured from
// what is stored here.
void BattleRig::Awake() {
  if (!animator) animator = eng::Ref<eng::Animator>(getComponent<eng::Animator>());
  rests_.clear();
  for (const eng::ObjectRef& b : {hips, neck}) rest(b);
  for (const auto* list : {&legs, &tail, &wings, &claws})
    for (const eng::ObjectRef& b : *list) rest(b);
}

void BattleRig::rest(const eng::ObjectRef& bone) {
  if (bone)
    rests_.push_back({bone, bone->transform().localRotation(), bone->transform().localPosition()});
}

// Null for a bone that was unassigned at Awake; turn then leaves such a bone alone.
const BattleRig::Rest* BattleRig::restOf(const eng::ObjectRef& bone) const {
  for (const Rest& r : rests_)
    if (r.bone == bone) return &r;
  return nullptr;
}

// Starts from the stored rest rotation, not the current one, so offsets do not add up from frame
// to frame.
void BattleRig::turn(const eng::ObjectRef& bone, glm::vec3 eulerDegrees) const {
  const Rest* r = restOf(bone);
  if (!r || !bone) return;
  bone->transform().setLocalRotation(r->rotation * glm::quat(glm::radians(eulerDegrees)));
}

// A state not named here yields the zero pose, which puts the bones back at rest.
BattleRig::Pose BattleRig::PoseFor(int s, float t, float forward, float seconds) {
  Pose p;
  if (s == HashID::StateGrounded) {
    p.legSwing = clamp01(forward);
    // Runs on the clock instead of the cycle, so the tail sways even when the legs are still.
    p.tailSwing = std::sin(seconds * 2.0f) * 6;
  } else if (s == HashID::StateAttackStart) {
    p.neckPitch = -25 * clamp01(t);
    p.clawPitch = -30 * clamp01(t);
  } else if (s == HashID::StateAttackThreat) {
    // Continues from the end of the wind-up: the neck goes from -25 to 35 by half of the state and
    // holds there, and the claws go from -30 to 50. StateAttackEnd starts from the same 35 and 50,
    // so changing one of these numbers means changing its partner.
    p.neckPitch = -25 + 60 * clamp01(t * 2);
    p.clawPitch = -30 + 80 * clamp01(t * 2);
  } else if (s == HashID::StateAttackEnd) {
    p.neckPitch = 35 * (1 - clamp01(t));
    p.clawPitch = 50 * (1 - clamp01(t));
  } else if (s == HashID::StateDefendStart || s == HashID::StateDefendWait ||
             s == HashID::StateDefendEnd) {
    // Depth rises 0 to 1 while the defence starts, stays at 1 while it waits and falls back to 0
    // as it ends.
    const float depth = s == HashID::StateDefendStart ? clamp01(t)
                        : s == HashID::StateDefendEnd ? 1 - clamp01(t)
                                                      : 1.0f;
    p.crouch = 0.25f * depth;
    p.neckPitch = 20 * depth;
    p.clawPitch = -40 * depth;
  } else if (s == HashID::StateBlock) {
    p.bodyPitch = -15 * hump(t);
    p.neckPitch = -10 * hump(t);
  } else if (s == HashID::StateDamage) {
    p.bodyRoll = 12 * std::sin(clamp01(t) * kTwoPi);
    p.neckPitch = -20 * hump(t);
  } else if (s == HashID::StateDeath) {
    // The roll reaches its full 85 degrees at two thirds of the state and is then held by the
    // clamp.
    p.bodyRoll = 85 * clamp01(t * 1.5f);
    p.crouch = 0.5f * clamp01(t * 1.5f);
    p.neckPitch = 30 * clamp01(t);
  } else if (s == HashID::StateWinning) {
    p.bodyPitch = -20 * hump(t);
    p.neckPitch = -30 * hump(t);
    // Six beats per cycle, swelling and fading with the hump.
    p.wingBeat = std::sin(t * kTwoPi * 6) * 50 * hump(t);
    p.tailSwing = std::sin(t * kTwoPi * 3) * 25;
  } else if (s == HashID::StateBeginFly || s == HashID::StateEndFly) {
    p.wingBeat = std::sin(t * kTwoPi * 8) * 60;
  }
  return p;
}

void BattleRig::LateUpdate() {
  eng::Animator* a = animator.get();
  if (!a || !a->hasController()) return;
  const eng::AnimatorStateInfo info = a->currentStateInfo(0);
  pose_ = PoseFor(info.fullPathHash, info.normalizedTime, a->getFloat(HashID::FloatForward),
                  eng::Time::time());
  // normalizedTime keeps counting past 1 on loops; the fraction alone places the step, 3.25 giving
  // 0.25.
  const float cycle = info.normalizedTime - std::floor(info.normalizedTime);
  for (std::size_t i = 0; i < legs.size(); ++i) {
    // Legs without a phase of their own alternate, odd ones half a cycle behind even ones.
    const float phase = i < legPhases.size() ? legPhases[i] : (i % 2 ? 0.5f : 0.0f);
    const float swing = std::sin((cycle + phase) * kTwoPi) * legSwingDegrees * pose_.legSwing;
    turn(legs[i], legSwingAxis * swing);
  }
  turn(neck, {pose_.neckPitch, 0, 0});
  for (const eng::ObjectRef& c : claws) turn(c, {pose_.clawPitch, 0, 0});
  for (std::size_t i = 0; i < tail.size(); ++i) turn(tail[i], {0, pose_.tailSwing, 0});
  // Odd entries turn the opposite way, so a left and right pair beats as mirror images.
  for (std::size_t i = 0; i < wings.size(); ++i)
    turn(wings[i], {0, 0, (i % 2 ? -1.0f : 1.0f) * pose_.wingBeat});
  if (const Rest* r = restOf(hips)) {
    turn(hips, {pose_.bodyPitch, 0, pose_.bodyRoll});
    // Lowers the hips by scaling their rest height: a crouch of 0.25 on a height of 2 leaves 1.5.
    hips->transform().setLocalPosition(r->position * glm::vec3(1, 1 - pose_.crouch, 1));
  }
}

REGISTER_COMPONENT(BattleRig, field("animator", &BattleRig::animator),
                   field("hips", &BattleRig::hips), field("neck", &BattleRig::neck),
                   field("legs", &BattleRig::legs), field("legPhases", &BattleRig::legPhases),
                   field("legSwingAxis", &BattleRig::legSwingAxis),
                   field("legSwingDegrees", &BattleRig::legSwingDegrees),
                   field("tail", &BattleRig::tail), field("wings", &BattleRig::wings),
                   field("claws", &BattleRig::claws))

}  // namespace arbook
