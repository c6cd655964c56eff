#pragma once
// The fly button of the ant's scene: lifts the creature (the object tagged "Player") off the page
// to a height that grows with its scale, and on the next press brings it home, turning it to face
// its starting place as it comes down. Child 4 of the creature is its flying model and child 5 its
// walking model: the one shown is on layer 9, the other on the hidden layer 29.
#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/TweenAlpha.h"

namespace arbook {

class SetFly : public eng::Component {
 public:
  static constexpr int kFlyingModel = 4;
  static constexpr int kWalkingModel = 5;
  static constexpr int kShownLayer = 9;
  static constexpr int kHiddenLayer = 29;
  static constexpr float kLandedHeight = 0.015f;

  bool flying = false;
  bool isHeadingBack = false;
  eng::ObjectRef character;
  eng::Ref<eng::SphereCollider> sphere;
  eng::Ref<eng::Animator> FlyController;
  float Height = 0.1f;
  float speed = 1;
  eng::Ref<ui::TweenAlpha> lifesizeTween;
  glm::vec3 originalPosition{0.0f};
  eng::AnimatorControllerRef walkingController;
  eng::AnimatorControllerRef flyingController;

  void FlyLand();
  // Local height the creature flies at: e^(local x scale) times Height.
  float flyingHeight() const;

  void Awake() override;
  void Update() override;

 private:
  void riseStep(eng::Transform& body, float fraction);
  void headHomeStep(eng::Transform& body, float fraction);
  void showModel(int shown, int hidden);
};

}  // namespace arbook
