// Drone game: the on-screen joystick turns the camera rig left and right within its limits.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

namespace arbook {

class CameraController : public eng::Component {
 public:
  eng::ObjectRef controller;  // the on-screen joystick
  eng::ObjectRef CameraRotator;
  float limitRight = 0;
  float limitLeft = 0;
  float rotationSpeed = 0;

  void Update() override;
};

}  // namespace arbook
