#pragma once
// A second gyroscope controller: the camera follows the attitude once the sensor delivers data,
// and the look-around component takes over while it does not.
#include <glm/gtc/quaternion.hpp>

#include "explore/DiveMouseLook.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace arbook {

class GyroControl : public eng::Component {
 public:
  eng::ObjectRef cameraContainer;
  eng::Ref<DiveMouseLook> touchControl;
  bool gyroEnabled = false;
  glm::quat rot{1, 0, 0, 0};

  void Start() override;
  void Update() override;
  bool EnableGyro();
};

}  // namespace arbook
