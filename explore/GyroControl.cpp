/*
 * Switches between sensor and look-around component depending on whether the attitude holds data.
 * Start parents the camera to the container and enables the sensor; Update then checks the reading
 * each frame and changes the container's rotation only when control passes from one to the other.
 */
#include "explore/GyroControl.h"

#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/Gyroscope.h"

namespace arbook {
namespace {
const glm::vec3 kContainerAngles{90, 90, 0};
}

void GyroControl::Start() {
  if (!touchControl) touchControl = getComponent<DiveMouseLook>();
  if (eng::SceneObject* container = cameraContainer.get())
    transform().setParent(&container->transform());
  gyroEnabled = EnableGyro();
}

// Returns the result without storing it; Start puts it in gyroEnabled. When that is false, Update
// leaves the look-around component as it was.
bool GyroControl::EnableGyro() {
  if (!eng::Gyroscope::isPresent()) {
    eng::Log::info("NO GYROSCOPE");
    return false;
  }
  eng::Log::info("GYRO FOUND");
  eng::Gyroscope::setEnabled(true);
  if (eng::SceneObject* container = cameraContainer.get())
    container->transform().setRotation(eng::eulerDegreesToQuat(kContainerAngles));
  rot = glm::quat(0, 0, 0, 1);  // (x, y, z, w) = (0, 0, 1, 0)
  return true;
}

void GyroControl::Update() {
  if (!gyroEnabled) return;
  eng::SceneObject* container = cameraContainer.get();
  DiveMouseLook* look = touchControl.get();
  // A rotation quaternion has length 1, so all zeros cannot be a real attitude and counts as no
  // data. The text must match attitudeText's format exactly.
  if (eng::Gyroscope::attitudeText() != "(0.0, 0.0, 0.0, 0.0)") {
    if (look && look->enabled()) {
      look->setEnabled(false);
      if (container) container->transform().setRotation(eng::eulerDegreesToQuat(kContainerAngles));
    }
    transform().setLocalRotation(eng::Gyroscope::attitude() * rot);
  } else if (look && !look->enabled()) {
    look->setEnabled(true);
    // Identity (w = 1) removes the container's fixed turn, which is meant for sensor data, before
    // look-around takes over.
    if (container) container->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
  }
}

REGISTER_COMPONENT(GyroControl, field("cameraContainer", &GyroControl::cameraContainer),
                   field("touchControl", &GyroControl::touchControl),
                   field("gyroEnabled", &GyroControl::gyroEnabled), field("rot", &GyroControl::rot),
                   handler("EnableGyro", &GyroControl::EnableGyro))

}  // namespace arbook
