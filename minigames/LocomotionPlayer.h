#pragma once
// Steers an animated character with the arrow keys or the scene's joystick, relative to the
// camera: the state machine's "Speed" goes from 0 to 6 and its "Direction" is the turn from the
// character's forward to the wanted way, -180 to 180 degrees.
#include <string>

#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIJoystick.h"

namespace arbook {

// Turns a speed and a direction into the state machine's parameters, damped.
struct LocomotionDriver {
  std::string speedParameter = "Speed";
  std::string directionParameter = "Direction";
  float speedDampTime = 0.1f;
  float directionDampTime = 0.25f;

  void drive(eng::Animator& animator, float speed, float direction, float dt) const;
};

class LocomotionPlayer : public eng::Component {
 public:
  eng::Ref<eng::Animator> animator;
  float speed = 0;
  float direction = 0;
  eng::Ref<ui::UIJoystick> joystick;
  LocomotionDriver locomotion;

  void Handle(const eng::Transform& root, const eng::Transform& camera, float& speedOut,
              float& directionOut, float horizontal, float vertical) const;

  void Awake() override;
  void Start() override;
  void Update() override;
};

}  // namespace arbook
