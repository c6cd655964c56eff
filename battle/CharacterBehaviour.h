#pragma once
// The body of a battle character: turns the brain's commands (move, attack, defend, block, damage,
// die, win, roar) into animation parameters, state plays, root motion, push-back and sounds, and
// reads back every frame what the animation is actually doing into its BodyState.
//
// Per frame: CheckState, SetState, AudioManagement (Update); the turn in every physics step; the
// root motion and the fading push-back when the animator moves the body.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "app/shared/PoolManager.h"
#include "audio/ClipsLibrary.h"
#include "battle/BodyState.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Ref.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Rigidbody.h"

namespace arbook {

class TouchSense;

struct AdvancedSettings {
  float rotationDegreePerSecond = 3;
  float directionSpeed = 1.5f;
  float attackRotationSpeed = 5;
  float turnThresold = 0.02f;
  float forwardThresold = 0.02f;
  float forceMultiplier = 0.5f;
  float forceDuration = 1;  // seconds
  eng::PhysicMaterial zeroFrictionMaterial{"ZeroFriction", 0.0f};
  eng::PhysicMaterial highFrictionMaterial{"HighFriction", 1.0f};
};

struct SoundsName {
  std::string attack = "attack", idle = "idle", damage = "damage", hit = "hit",
              hitBlock = "hitBlock", block = "block", walk = "walk", winning = "winning",
              death = "death";
};

struct SoundsID {
  int attack = 0, idle = 0, damage = 0, hit = 0, hitBlock = 0, block = 0, walk = 0, winning = 0,
      death = 0;
};

class CharacterBehaviour : public eng::Component {
 public:
  float speedDampTime = 0.1f;
  float defaultAnimationSpeed = 1;
  float moveSpeedMultiplier = 1;
  float animSpeedMultiplier = 1;
  AdvancedSettings advancedSettings;
  eng::Ref<eng::Animator> animator;
  BodyState state;
  bool lastRightFoot = false;
  bool lastLeftFoot = false;
  ClipsLibraryPtr groundSounds;
  ClipsLibraryPtr flySounds;
  ClipsLibraryPtr sounds;
  SoundsName soundsName;
  SoundsID soundsID;
  eng::Ref<PoolManager> footStepParticle;
  float footStepScaleFactor = 1;
  glm::vec3 leftFootStepOffset{0.0f};
  glm::vec3 rightFootStepOffset{0.0f};
  bool isQuadruped = false;
  glm::vec3 leftBackFootStepOffset{0.0f};
  glm::vec3 rightBackFootStepOffset{0.0f};
  glm::vec3 moveInput{0.0f};
  float turnAmount = 0;
  float forwardAmount = 0;
  glm::quat attackDirection{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 force{0.0f};
  float tForce = 0;
  eng::Ref<TouchSense> touchSense;

  const BodyState& State() const { return state; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void Update() override;
  void OnAnimatorMove() override;

  virtual void Reset();
  virtual void InitializeSounds();
  virtual void AudioManagement();
  virtual void CheckState();
  virtual void SetState();
  virtual void Move(glm::vec3 move);
  virtual void Attack(bool attack, glm::vec3 direction);
  virtual void Defend(bool defend);
  virtual void Block(glm::vec3 pushForce);
  virtual void Damage(glm::vec3 pushForce);
  virtual void Dying(bool canDie);
  virtual void Winning();
  virtual void Roar();

  void SetSpeedParameter(float speed);
  void SwitchToFly(bool fly);
  void FootStep(float movePercentage);
  void SetFriction();

  // A clip of the sound set in use by name; a playlist name picks one of its tracks at random.
  ClipAudioPtr soundClip(const std::string& name) const;

 private:
  int playCapped(int cap, const std::string& name);
  void pushBack(glm::vec3 pushForce);
  void placeFootprint(glm::vec3 localOffset);
  eng::Routine releaseAttackNextFrame();

  eng::RoutineHandle attackRelease_;
  bool attackReleasePending_ = false;
};

}  // namespace arbook

template <>
struct eng::FieldCodec<arbook::AdvancedSettings> {
  static std::string typeName() { return "advanced body settings"; }
  static Json toJson(const arbook::AdvancedSettings& s);
  static void fromJson(const Json& j, arbook::AdvancedSettings& s, RefContext& refs);
};

template <>
struct eng::FieldCodec<arbook::SoundsName> {
  static std::string typeName() { return "sound names"; }
  static Json toJson(const arbook::SoundsName& s);
  static void fromJson(const Json& j, arbook::SoundsName& s, RefContext& refs);
};
