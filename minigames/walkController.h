#pragma once
// Walks a model over the ground with the scene's joystick, relative to where the camera looks:
// the "walk" clip at a pace that follows the speed, "idle" when standing, footsteps while walking.
#include <string>

#include <glm/glm.hpp>

#include "platform/animation/LegacyAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/UIJoystick.h"

namespace arbook {

class walkController : public eng::Component {
 public:
  float speed = 3;
  float gravity = 20;
  float smoothSpeed = 10;
  float smoothDirection = 10;
  float speedTrigger = 0.2f;
  float speedDivision = 1.5f;
  glm::vec3 moveDirection{0.0f, 0.0f, 1.0f};
  float moveSpeed = 0;
  float verticalSpeed = 0;
  float horizontalSpeed = 0;
  float currentSpeed = 0;
  bool grounded = false;
  bool isWalking = true;
  bool isWalkAudioPlaying = true;  // a footstep may start
  float walkAudioSynch = 0;
  eng::Ref<ui::UIJoystick> leftJoystick;
  eng::Ref<eng::CharacterController> controller;
  eng::ObjectRef Robot;
  eng::Ref<eng::LegacyAnimation> robotAnimation;  // Robot's clips: "walk", "idle", ...
  eng::Ref<eng::AudioSource> walkSound;
  eng::Ref<eng::AudioSource> genericRoboticSound;

  void OnPlayAnimation(std::string animation);
  float GetSpeed() const { return moveSpeed; }
  glm::vec3 GetDirection() const { return moveDirection; }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void animate();
  void steer(float dt);
  eng::Routine footstep();
  eng::Routine playAnimation(std::string animation);
};

}  // namespace arbook
