#pragma once
// A camera turned by the device's gyroscope, with the touch look as the fallback on devices
// without one. It decides once, on creation; two parent objects carry the north offset and the
// sensor's frame so the camera's own rotation is the attitude.
#include <glm/gtc/quaternion.hpp>

#include "explore/TouchLook.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace arbook {

class GyroCam : public eng::Component {
 public:
  float northOffset = 180;
  bool gyroBool = false;
  bool isGyroCamEnabled = false;
  eng::Ref<TouchLook> touchLook;
  glm::quat rotFix{1, 0, 0, 0};
  bool hasGPS = false;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Enable(bool active);
};

}  // namespace arbook
