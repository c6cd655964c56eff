#pragma once
// A double tap on a movable item flies the camera in front of it; a simple tap flies it back to
// the centre pose. Taps during a flight are ignored; the gyroscope camera is off while inspecting.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "explore/GyroCam.h"
#include "explore/TouchLook.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace arbook {

class CameraInspection : public eng::Component {
 public:
  float movementDuration = 1;
  float itemDistanceMultiplier = 2;
  eng::ObjectRef centerCamera;
  eng::Ref<GyroCam> gyroCam;
  eng::Ref<TouchLook> touchLook;
  bool isInInspectMode = false;
  bool isMoving = false;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Gesture handlers: the object a double tap picked; whether a simple tap was over the UI.
  void DoubleTapGesture(eng::ObjectRef picked);
  void BackToCenter(bool overUI);

 private:
  void moveTo(eng::Transform& destination);

  glm::vec3 startPosition_{0.0f}, targetPosition_{0.0f};
  glm::quat startRotation_{1, 0, 0, 0}, targetRotation_{1, 0, 0, 0};
  float t_ = 0;
  std::uint64_t doubleTap_ = 0, simpleTap_ = 0;
};

}  // namespace arbook
