#pragma once
// The drone's flight: a rigid body that floats with its engine on (gravity off) and is pushed by
// forces from two joysticks (left: climb and sink; right: the camera's horizontal directions, the
// craft turning towards its way and its body rolling into the turn). Sent back to base it flies
// there by itself in about a hundred frames and lands; landing is told by the distance to the base.
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/UIJoystick.h"

namespace arbook {

class DroneController : public eng::Component {
 public:
  static constexpr float kLandingDistance = 1;

  std::vector<eng::ObjectRef> drone;  // the models; the chosen one is shown
  int activateDrone = 0;
  eng::Ref<eng::BoxCollider> droneCollider;
  std::vector<eng::ObjectRef> helix;       // main rotors, tagged "helix"
  std::vector<eng::ObjectRef> tailRotors;  // rotors spun at the rotor speed
  float elevationSpeed = 1;
  float movementSpeed = 1;
  float rotationSpeed = 1;
  eng::Ref<ui::UIJoystick> leftJoystick;
  eng::Ref<ui::UIJoystick> rigthJoystick;
  eng::ObjectRef basement;
  eng::ObjectRef body;
  float helixAngularSpeed = 1;  // turns per second
  float rotorAngularSpeed = 1;
  float currentHelixSpeed = 0;  // degrees per second
  float targetHelixSpeed = 0;
  float helixSpeedVelocity = 0;
  float currentRotorSpeed = 0;
  float targetRotorSpeed = 0;
  float rotorSpeedVelocity = 0;
  float angularRollLimit = 30;
  bool isReturning = false;
  float returnSpeed = 0;
  float returnMovementSpeed = 0.01f;
  glm::vec3 startPosition{0.0f};
  glm::quat startRotation{1, 0, 0, 0};
  glm::quat endRotation{1, 0, 0, 0};
  eng::Ref<eng::AudioSource> droneSound;
  eng::ObjectRef takeOffButton;
  eng::ObjectRef landButton;
  float distance = 0;
  bool isLanded = false;  // a return is under way and ends with a landing
  eng::Ref<ui::TweenPosition> controller;
  eng::Ref<ui::TweenAlpha> playButton;
  float highTarget = 0;
  float lowTarget = 0;
  bool isHigh = false;
  bool isLow = false;
  bool engineRunning = false;
  glm::quat bodyTargetRotation{1, 0, 0, 0};

  virtual void ToggleEngine();
  void BackToBase();
  void StartEngine();
  virtual void StopEngine();
  void ControlAltitude(eng::Transform& helicopter, float vertical);
  void ControlMovement(eng::Transform& helicopter, glm::vec3 move);

  void Awake() override;
  void Start() override;
  void Update() override;

 protected:
  eng::Rigidbody* rigidbody() const { return getComponent<eng::Rigidbody>(); }
  virtual bool landingUnderWay() const { return isLanded; }
  // Whether a return marks the landing to come and locks the land button meanwhile.
  virtual bool endsWithLanding() const { return true; }
  virtual void land();
  virtual void returnStep();
  virtual bool rotorsSpinWithoutEngine() const { return false; }
  void interpolateHome();
  void showEngineButtons(bool running);
  void setLandButtonTouchable(bool touchable);

 private:
  void spinRotors();
  void recordHeightBands();
};

}  // namespace arbook
