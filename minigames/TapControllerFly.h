#pragma once
// Tapping the ant makes it fly a short hop: 1.8 seconds up, then the fly button brings it home.
// While it is up, neither the creature nor the fly button takes touches.
#include "minigames/SetFly.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/TweenAlpha.h"

namespace arbook {

class TapControllerFly : public eng::Component {
 public:
  static constexpr float kHopSeconds = 1.8f;

  eng::Ref<eng::SphereCollider> mainCollider;
  eng::Ref<SetFly> flyToggle;
  eng::Ref<ui::TweenAlpha> lifeSizeContainer;
  eng::Ref<eng::Animator> animatorController;

  void OnQuickFly();

  void Awake() override;
  void Update() override;

 private:
  eng::Routine quickFly();
  void setTouchable(bool touchable);
};

}  // namespace arbook
