#pragma once
// A creature's touch reaction: tapping it sets "isTouched" on its state machine and plays the
// "Action" sound; its touch areas are off for `pauseTime` seconds, so taps during the reaction
// are not seen.
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/physics/SphereCollider.h"

namespace arbook {

class TapController : public eng::Component {
 public:
  eng::Ref<eng::Animator> tapAnimator;
  std::vector<eng::Ref<eng::SphereCollider>> mainCollider;
  float pauseTime = 1.2f;

  void Awake() override;
  void Update() override;

 protected:
  virtual void collectColliders();
  virtual void setCollidersEnabled(bool enabled);

 private:
  eng::Routine react();
};

}  // namespace arbook
