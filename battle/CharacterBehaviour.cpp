/*
 * Moves, animates and voices a character's body. Commands such as Move, Attack and Damage store
 * input or steer the animator; each Update then reads the animator back into state, feeds it speed
 * and blend values, and plays sounds and footprints from the result. Movement itself comes from
 * the animation's root motion, which OnAnimatorMove turns into rigid body velocity together with
 * any push from a hit. The brains see the outcome through state, so a command shows there only
 * once the animator has taken it up, except for the dying and winning flags, which are set
 * directly.
 */
#include "battle/CharacterBehaviour.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioLogic.h"
#include "audio/AudioRandom.h"
#include "battle/AIBrainFollowTarget.h"
#include "battle/AbstractCharacter.h"
#include "battle/HashID.h"
#include "battle/ParticleScale.h"
#include "battle/TouchSense.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"

namespace arbook {

void CharacterBehaviour::Awake() {
  state = BodyState();
  if (!animator) animator = eng::Ref<eng::Animator>(getComponent<eng::Animator>());
  // Routes root motion to OnAnimatorMove, where it becomes velocity on the rigid body.
  if (eng::Animator* a = animator.get()) a->setRootMotionHandler(this);
  if (!touchSense) touchSense = eng::Ref<TouchSense>(getComponent<TouchSense>());
  InitializeSounds();
  // Multiplies the configured value in place, so the field holds the scaled factor from here on.
  if (auto* character = getComponent<AbstractCharacter>())
    footStepScaleFactor *= character->parameters().scaleModelFactor;
}

// A body starts on the ground library, and the ids are cleared because no sound of its own is
// running yet.
void CharacterBehaviour::InitializeSounds() {
  sounds = groundSounds;
  if (sounds) sounds->Initialize();
  soundsID = SoundsID();
}

void CharacterBehaviour::OnEnable() {
  if (ClipAudioPtr idle = soundClip(soundsName.idle))
    soundsID.idle = AudioLogic::Play(idle, transform(), 0.2f, true);
}

void CharacterBehaviour::OnDisable() {
  if (soundsID.idle) AudioLogic::Stop(soundsID.idle);
  attackReleasePending_ = false;  // the routine that would have let go stops with the object
}

// A playlist of that name wins over a single clip, and one of its entries is drawn at random. A
// missing or empty playlist falls back to FindClip, so callers must still expect null.
ClipAudioPtr CharacterBehaviour::soundClip(const std::string& name) const {
  if (!sounds || name.empty()) return nullptr;
  if (auto list = sounds->FindPlaylist(name); list && !list->playlist.empty())
    return list->playlist[static_cast<std::size_t>(
        AudioRandom::Range(static_cast<int>(list->playlist.size())))];
  return sounds->FindClip(name);
}

// Returns 0 when there is no clip, the value the other methods take to mean that no sound was
// started.
int CharacterBehaviour::playCapped(int cap, const std::string& name) {
  ClipAudioPtr clip = soundClip(name);
  return clip ? AudioLogic::PlayCapped(cap, clip, transform()) : 0;
}

// ---- Commands

void CharacterBehaviour::Move(glm::vec3 move) {
  // Zeroing moveInput also stops the turning in FixedUpdate and makes SetFriction choose the high
  // friction material.
  if (state.isDefending) {
    moveInput = glm::vec3(0.0f);
    return;
  }
  moveInput = move;
  forwardAmount = move.z;
  // May exceed 1 in size: SetState clamps it for the animator, while FixedUpdate uses the larger
  // value to turn faster.
  turnAmount = move.x * advancedSettings.directionSpeed;
}

void CharacterBehaviour::Attack(bool attack, glm::vec3 direction) {
  // A new attack is refused while one is running or while the body is reacting to a hit.
  if (!attack || state.isAttacking || state.isBlocking || state.isDamaging) return;
  // Only the heading counts. A direction with no horizontal part cannot be normalized, so the
  // previous attackDirection is kept.
  glm::vec3 flat(direction.x, 0.0f, direction.z);
  if (glm::length(flat) > 1e-6f)
    attackDirection = glm::quatLookAtLH(glm::normalize(flat), glm::vec3(0, 1, 0));
  // Stays true until releaseAttackNextFrame clears it, after CheckState has seen the attack begin.
  if (eng::Animator* a = animator.get()) a->setBool(HashID::BoolAttack, true);
  soundsID.attack = playCapped(2, soundsName.attack);
}

void CharacterBehaviour::Defend(bool defend) {
  if (state.isDying) return;
  if (eng::Animator* a = animator.get()) a->setBool(HashID::BoolDefend, defend);
}

// A new push replaces one still running instead of adding to it. tForce serves as both the time
// left and the strength, as OnAnimatorMove multiplies force by it.
void CharacterBehaviour::pushBack(glm::vec3 pushForce) {
  force = pushForce * advancedSettings.forceMultiplier;
  tForce = advancedSettings.forceDuration;
}

void CharacterBehaviour::Block(glm::vec3 pushForce) {
  // Jumps to the state directly, where the death and the roar are blended in by crossFade.
  if (eng::Animator* a = animator.get()) a->play(HashID::StateBlock, 0);
  pushBack(pushForce);
  // The block cuts off this body's own attack, so its attack sound must not run on.
  if (soundsID.attack) AudioLogic::Stop(soundsID.attack, 0.2f);
  soundsID.hitBlock = playCapped(2, soundsName.hitBlock);
  soundsID.block = playCapped(2, soundsName.block);
}

void CharacterBehaviour::Damage(glm::vec3 pushForce) {
  if (eng::Animator* a = animator.get()) a->play(HashID::StateDamage, 0);
  pushBack(pushForce);
  soundsID.damage = playCapped(2, soundsName.damage);
  soundsID.hit = playCapped(2, soundsName.hit);
}

// When canDie is false the body keeps its input, animation and root motion, but it is still
// flagged as dying and the death sound still plays.
void CharacterBehaviour::Dying(bool canDie) {
  if (canDie) {
    moveInput = glm::vec3(0.0f);
    if (eng::Animator* a = animator.get()) {
      a->crossFade(HashID::StateDeath, 0.1f, 0);
      a->applyRootMotion = false;
    }
  }
  // CheckState does not recompute this flag, so it holds until Reset, and Defend ignores calls
  // meanwhile.
  state.isDying = true;
  soundsID.death = playCapped(1, soundsName.death);
}

void CharacterBehaviour::Winning() {
  moveInput = glm::vec3(0.0f);
  Roar();
  // With an AIBrainFollowTarget on the object the roar plays but the flag stays false. Once set,
  // it lasts until Reset, as CheckState does not touch it.
  if (!getComponent<AIBrainFollowTarget>()) state.isWinning = true;
  if (eng::Animator* a = animator.get()) a->applyRootMotion = false;
}

void CharacterBehaviour::Roar() {
  if (eng::Animator* a = animator.get()) a->crossFade(HashID::StateWinning, 0.05f, 0);
  soundsID.winning = playCapped(1, soundsName.winning);
}

// Playback speed grows with the square root of the record's speed: 10 gives 1.5, and 2.5 gives
// 0.75. The max keeps a negative speed from producing NaN.
void CharacterBehaviour::SetSpeedParameter(float speed) {
  animSpeedMultiplier = std::sqrt(std::max(speed, 0.0f) / 10.0f) * 1.5f;
}

// If the wanted library is not assigned, the current one stays in use.
void CharacterBehaviour::SwitchToFly(bool fly) {
  const ClipsLibraryPtr& next = fly ? flySounds : groundSounds;
  if (next) sounds = next;
}

// Clears the flags that CheckState leaves alone, dying and winning; the others are read from the
// animator again on the next Update.
void CharacterBehaviour::Reset() {
  state.Reset();
  if (eng::Animator* a = animator.get()) a->crossFade(HashID::StateGrounded, 0.01f, 0);
}

// ---- Every frame

void CharacterBehaviour::Update() {
  // The order matters: SetState acts on the flags CheckState has just read, and AudioManagement
  // compares the feet with those FootStep saved during the same CheckState.
  CheckState();
  SetState();
  AudioManagement();
}

void CharacterBehaviour::CheckState() {
  eng::Animator* a = animator.get();
  // Without a controller nothing is read, and the flags keep their last values.
  if (!a || !a->hasController()) return;
  const eng::AnimatorStateInfo now = a->currentStateInfo(0);
  const int s = now.fullPathHash;
  const int t = a->transitionInfo(0).nameHash;
  // Must be set before FootStep, which reads it.
  state.isMoving = forwardAmount > 0 && s == HashID::StateGrounded;
  // Passes only the fraction of the cycle: 2.75 becomes 0.75, the left foot's half.
  FootStep(now.normalizedTime - std::floor(now.normalizedTime));
  // Transitions count as well, so the flag already holds while the animator blends into the
  // attack. The threat flag below covers the threat state alone.
  state.isAttacking = s == HashID::StateAttackStart || s == HashID::StateAttackEnd ||
                      s == HashID::StateAttackThreat || t == HashID::TransAttack;
  state.isAttackingThreat = s == HashID::StateAttackThreat;
  state.isBlocking =
      s == HashID::StateBlock || t == HashID::TransStartBlock || t == HashID::TransEndBlock;
  // StateDefendStart and StateDefendEnd do not count by themselves; outside TransDefend, only the
  // waiting state makes the body defend.
  state.isDefending = s == HashID::StateDefendWait || t == HashID::TransDefend;
  state.isDamaging =
      s == HashID::StateDamage || t == HashID::TransStartDamage || t == HashID::TransEndDamage;
}

void CharacterBehaviour::FootStep(float movePercentage) {
  // Saved before the new values are worked out, so AudioManagement can detect a step as a
  // difference between the two.
  lastRightFoot = state.isRightFoot;
  lastLeftFoot = state.isLeftFoot;
  if (state.isMoving) {
    // The second half of the cycle belongs to the left foot and the first to the right; at exactly
    // 0 neither is down.
    state.isLeftFoot = movePercentage >= 0.5f;
    state.isRightFoot = movePercentage > 0 && movePercentage < 0.5f;
  } else {
    state.isLeftFoot = state.isRightFoot = false;
  }
}

eng::Routine CharacterBehaviour::releaseAttackNextFrame() {
  co_await eng::nextFrame();
  // Lowering the mark lets SetState schedule another release if the attack is still running.
  attackReleasePending_ = false;
  if (eng::Animator* a = animator.get()) a->setBool(HashID::BoolAttack, false);
}

void CharacterBehaviour::SetState() {
  eng::Animator* a = animator.get();
  if (!a) return;
  // The mark keeps a single release routine waiting at a time, though this runs every frame of the
  // attack.
  if (state.isAttacking && !attackReleasePending_) {
    attackReleasePending_ = true;
    attackRelease_ = startRoutine(releaseAttackNextFrame());
  }
  // Root motion follows the playback, so this multiplier is how the record's speed changes the
  // walking pace.
  a->speed = state.isMoving ? animSpeedMultiplier : defaultAnimationSpeed;
  const float dt = eng::Time::deltaTime();
  a->setFloat(HashID::FloatForward, forwardAmount, speedDampTime, dt);
  // Below both thresholds the turn value is damped towards 0, so a slight touch of the stick does
  // not start a turning animation. forwardAmount is compared with its sign, so walking backwards
  // also counts as below.
  const bool still = forwardAmount < advancedSettings.forwardThresold &&
                     std::abs(moveInput.x) < advancedSettings.turnThresold;
  a->setFloat(HashID::FloatTurn, still ? 0.0f : std::clamp(turnAmount, -1.0f, 1.0f), speedDampTime,
              dt);
  SetFriction();
}

// With no input the body grips the ground; while moving it slides freely, so friction does not
// work against the velocity set in OnAnimatorMove.
void CharacterBehaviour::SetFriction() {
  auto* collider = getComponent<eng::Collider>();
  if (!collider) return;
  const eng::PhysicMaterial& wanted = glm::length(moveInput) == 0
                                          ? advancedSettings.highFrictionMaterial
                                          : advancedSettings.zeroFrictionMaterial;
  // Written only when it differs, to avoid assigning the material every frame.
  if (!(collider->material == wanted)) collider->material = wanted;
}

void CharacterBehaviour::AudioManagement() {
  // A step is a change in either foot flag since the last CheckState, so a foot that stays down
  // makes one sound and not one per frame.
  const bool footChanged = state.isRightFoot != lastRightFoot || state.isLeftFoot != lastLeftFoot;
  if (forwardAmount > advancedSettings.forwardThresold && footChanged) {
    if (ClipAudioPtr walk = soundClip(soundsName.walk))
      soundsID.walk = AudioLogic::Play(walk, transform().position());
    if (soundsID.idle && AudioLogic::IsPlaying(soundsID.idle)) AudioLogic::Stop(soundsID.idle, 1);
    if (state.isRightFoot) {
      placeFootprint(rightFootStepOffset);
      // Four-legged bodies step in diagonal pairs: the left back foot lands with the right front
      // one.
      if (isQuadruped) placeFootprint(leftBackFootStepOffset);
    }
    if (state.isLeftFoot) {
      placeFootprint(leftFootStepOffset);
      if (isQuadruped) placeFootprint(rightBackFootStepOffset);
    }
  } else if (!state.isMoving && !(soundsID.idle && AudioLogic::IsPlaying(soundsID.idle))) {
    if (ClipAudioPtr idle = soundClip(soundsName.idle))
      soundsID.idle = AudioLogic::Play(idle, transform(), 1, true);
  }
}

// Does nothing without a pool or when the pool hands out no object.
void CharacterBehaviour::placeFootprint(glm::vec3 localOffset) {
  PoolManager* pool = footStepParticle.get();
  if (!pool) return;
  PoolObject* taken = pool->GetObject();
  if (!taken) return;
  // Only prints that are ParticleScale objects take the model's size; others are placed unscaled.
  if (auto* print = dynamic_cast<ParticleScale*>(taken)) print->Scale(footStepScaleFactor);
  eng::Transform& t = taken->transform();
  // Parenting to this body first makes the offset count from it, turned with it. The print then
  // moves to the topmost ancestor with its world pose kept, so it need not follow this body's own
  // movement when that ancestor is another object.
  t.setParent(&transform(), false);
  t.setLocalPosition(localOffset);
  t.setParent(&t.root(), true);
}

// ---- Physics and root motion

void CharacterBehaviour::FixedUpdate() {
  if (moveInput.x == 0 && moveInput.z == 0) return;
  auto* rb = getComponent<eng::Rigidbody>();
  if (!rb) return;
  // Small turns are softened by squaring while larger ones stay linear. At 120 degrees per second,
  // an amount of 0.5 turns 30 degrees a second, and an amount of 2 turns 240.
  const float degrees = advancedSettings.rotationDegreePerSecond * turnAmount *
                        std::min(std::abs(turnAmount), 1.0f) * eng::Time::fixedDeltaTime();
  rb->setRotation(rb->rotation() * glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)));
}

void CharacterBehaviour::OnAnimatorMove() {
  const float dt = eng::Time::deltaTime();
  glm::vec3 push(0.0f);
  if (tForce > 0) {
    // The push fades in a straight line to zero. With a force of 4 and 0.5 seconds left, a frame
    // of 0.1 leaves 0.4 and pushes at 1.6.
    tForce = std::max(tForce - dt, 0.0f);
    push = force * tForce;
    push.y = 0;  // the body is held at its height: a push moves it on the ground only
  }
  // The velocity below divides by dt, so a frame in which no time passes must stop here.
  if (dt <= 0) return;
  eng::Animator* a = animator.get();
  auto* rb = getComponent<eng::Rigidbody>();
  if (!a || !rb) return;
  glm::quat root = a->rootRotation();
  // An attack swings the body towards attackDirection by a share of the remaining angle each
  // frame. The cap at 1 keeps a long frame from turning past it.
  if (state.isAttacking)
    root = glm::slerp(root, attackDirection,
                      std::min(dt * advancedSettings.attackRotationSpeed, 1.0f));
  rb->setRotation(root);
  // Dividing the frame's root displacement by its duration gives a velocity. The vertical part is
  // taken from the rigid body, so the animation does not drive its height.
  const glm::vec3 v = a->deltaPosition() * moveSpeedMultiplier / dt;
  rb->setVelocity(glm::vec3(v.x, rb->velocity().y, v.z) + push);
}

REGISTER_COMPONENT(CharacterBehaviour, field("speedDampTime", &CharacterBehaviour::speedDampTime),
                   field("defaultAnimationSpeed", &CharacterBehaviour::defaultAnimationSpeed),
                   field("moveSpeedMultiplier", &CharacterBehaviour::moveSpeedMultiplier),
                   field("animSpeedMultiplier", &CharacterBehaviour::animSpeedMultiplier),
                   field("advancedSettings", &CharacterBehaviour::advancedSettings),
                   field("animator", &CharacterBehaviour::animator),
                   field("groundSounds", &CharacterBehaviour::groundSounds),
                   field("flySounds", &CharacterBehaviour::flySounds),
                   field("soundsName", &CharacterBehaviour::soundsName),
                   field("footStepParticle", &CharacterBehaviour::footStepParticle),
                   field("footStepScaleFactor", &CharacterBehaviour::footStepScaleFactor),
                   field("leftFootStepOffset", &CharacterBehaviour::leftFootStepOffset),
                   field("rightFootStepOffset", &CharacterBehaviour::rightFootStepOffset),
                   field("isQuadruped", &CharacterBehaviour::isQuadruped),
                   field("leftBackFootStepOffset", &CharacterBehaviour::leftBackFootStepOffset),
                   field("rightBackFootStepOffset", &CharacterBehaviour::rightBackFootStepOffset),
                   field("moveInput", &CharacterBehaviour::moveInput),
                   field("turnAmount", &CharacterBehaviour::turnAmount),
                   field("forwardAmount", &CharacterBehaviour::forwardAmount),
                   field("tForce", &CharacterBehaviour::tForce),
                   field("touchSense", &CharacterBehaviour::touchSense),
                   handler("Reset", &CharacterBehaviour::Reset),
                   handler("Roar", &CharacterBehaviour::Roar),
                   handler("SwitchToFly", &CharacterBehaviour::SwitchToFly))

}  // namespace arbook

using arbook::AdvancedSettings;
using arbook::SoundsName;

// The keys must match those in fromJson letter for letter, "Thresold" included, because a key that
// is not found there silently keeps the old value.
eng::Json eng::FieldCodec<AdvancedSettings>::toJson(const AdvancedSettings& s) {
  return Json{{"rotationDegreePerSecond", s.rotationDegreePerSecond},
              {"directionSpeed", s.directionSpeed},
              {"attackRotationSpeed", s.attackRotationSpeed},
              {"turnThresold", s.turnThresold},
              {"forwardThresold", s.forwardThresold},
              {"forceMultiplier", s.forceMultiplier},
              {"forceDuration", s.forceDuration},
              {"zeroFrictionMaterial", FieldCodec<PhysicMaterial>::toJson(s.zeroFrictionMaterial)},
              {"highFrictionMaterial", FieldCodec<PhysicMaterial>::toJson(s.highFrictionMaterial)}};
}

void eng::FieldCodec<AdvancedSettings>::fromJson(const Json& j, AdvancedSettings& s,
                                                 RefContext& refs) {
  if (!j.is_object()) throw FieldError("advanced body settings must be a JSON object");
  // Reads into a copy, so an exception halfway leaves s as it was. Keys that are absent keep their
  // present values.
  AdvancedSettings out = s;
  out.rotationDegreePerSecond = j.value("rotationDegreePerSecond", out.rotationDegreePerSecond);
  out.directionSpeed = j.value("directionSpeed", out.directionSpeed);
  out.attackRotationSpeed = j.value("attackRotationSpeed", out.attackRotationSpeed);
  out.turnThresold = j.value("turnThresold", out.turnThresold);
  out.forwardThresold = j.value("forwardThresold", out.forwardThresold);
  out.forceMultiplier = j.value("forceMultiplier", out.forceMultiplier);
  out.forceDuration = j.value("forceDuration", out.forceDuration);
  if (j.contains("zeroFrictionMaterial"))
    FieldCodec<PhysicMaterial>::fromJson(j["zeroFrictionMaterial"], out.zeroFrictionMaterial, refs);
  if (j.contains("highFrictionMaterial"))
    FieldCodec<PhysicMaterial>::fromJson(j["highFrictionMaterial"], out.highFrictionMaterial, refs);
  s = out;
}

eng::Json eng::FieldCodec<SoundsName>::toJson(const SoundsName& s) {
  return Json{{"attack", s.attack}, {"idle", s.idle},         {"damage", s.damage},
              {"hit", s.hit},       {"hitBlock", s.hitBlock}, {"block", s.block},
              {"walk", s.walk},     {"winning", s.winning},   {"death", s.death}};
}

void eng::FieldCodec<SoundsName>::fromJson(const Json& j, SoundsName& s, RefContext&) {
  if (!j.is_object()) throw FieldError("sound names must be a JSON object");
  SoundsName out = s;
  // The slots point into the copy, which replaces s only at the end. An entry that is missing or
  // is not a string is skipped and keeps its present name.
  for (auto [key, slot] : {std::pair{"attack", &out.attack},
                           {"idle", &out.idle},
                           {"damage", &out.damage},
                           {"hit", &out.hit},
                           {"hitBlock", &out.hitBlock},
                           {"block", &out.block},
                           {"walk", &out.walk},
                           {"winning", &out.winning},
                           {"death", &out.death}})
    if (j.contains(key) && j[key].is_string()) *slot = j[key].get<std::string>();
  s = out;
}
