/*
 * Reads the joystick each frame and turns the camera rig about Y by rotationSpeed while its
 * rotation is inside the limit for that side. A missing pad or joystick counts as a centred stick,
 * and without a rig nothing happens.
 */
#include "ar/CameraController.h"

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UIJoystick.h"

namespace arbook {

// The limits compare with the z component of the rig's local rotation quaternion.
void CameraController::Update() {
  eng::SceneObject* rig = CameraRotator.get();
  if (!rig) return;
  eng::SceneObject* pad = controller.get();
  ui::UIJoystick* stick = pad ? pad->getComponent<ui::UIJoystick>() : nullptr;
  const float x = stick ? stick->x() : 0.0f;
  const float z = rig->transform().localRotation().z;
  // Only the sign of x counts, and the step is not scaled by frame time. The limit is tested
  // before the turn, so one step may carry the rig just past it; from there only the opposite
  // direction still moves it.
  if (x < 0 && z < limitRight)
    rig->transform().rotate(glm::vec3(0.0f, rotationSpeed, 0.0f));
  else if (x > 0 && z > limitLeft)
    rig->transform().rotate(glm::vec3(0.0f, -rotationSpeed, 0.0f));
}

REGISTER_COMPONENT(CameraController, field("controller", &CameraController::controller),
                   field("CameraRotator", &CameraController::CameraRotator),
                   field("limitRight", &CameraController::limitRight),
                   field("limitLeft", &CameraController::limitLeft),
                   field("rotationSpeed", &CameraController::rotationSpeed));

}  // namespace arbook
