#pragma once
// Flight of a battle character: cross-fades into the take-off or landing animation, swaps to the
// flight controller (or back to the walking one) a moment later, and eases the character up to
// its flying height or back down to the ground.
#include <string>

#include "battle/CharacterBehaviour.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace arbook {

class FlightController : public eng::Component {
 public:
  static constexpr float kGroundHeight = 0.01f;

  eng::Ref<eng::Animator> animator;
  eng::AnimatorControllerRef defaultAnimatorController;
  eng::AnimatorControllerRef flightAnimatorController;
  eng::AnimatorControllerRef walkAnimatorController;
  bool flying = false;
  float switchToFlyTransitionDuration = 0.05f;
  float flyingHeight = 2;
  float defaultHeight = 0;
  float diffHeight = 0;
  bool moving = false;
  bool rising = false;
  float risingDelay = 1;
  float descendingDelay = 0;
  float lerpSpeed = 4;
  eng::Ref<CharacterBehaviour> currentBehaviour;
  float currentHeight = 0;

  void BeginFly();
  void EndFly();
  void SwitchController();
  void SwitchToFlightController();
  void SwitchToDefaultController();
  // Length in seconds of the current controller's clip of that name; 0 when it has none.
  float GetAnimationLenght(const std::string& name) const;

  void Awake() override;
  void Update() override;

 private:
  eng::Routine moveAfter(float delay, bool up);
  eng::Routine switchAfter(float delay, bool toFlight);
};

}  // namespace arbook
