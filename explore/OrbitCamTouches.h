#pragma once
// An orbit camera: one-finger drags turn it around its target, pinches move it nearer or further.
// The requested angles are smoothed, clamped to the limits, and the camera eases to the pose they
// give. This variant starts at the far limit and sits twice its distance from the target;
// OrbitCamTouchesNew starts half way and sits at its distance.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace arbook {

class OrbitCamTouches : public eng::Component {
 public:
  eng::ObjectRef target;
  float pinchMultiplier = 100;
  float zoomMin = 1;
  float zoomMax = 20;
  float xSpeed = 250;
  float ySpeed = 120;
  float xMinLimit = -20;
  float xMaxLimit = 80;
  float yMinLimit = -20;
  float yMaxLimit = 80;
  float smoothTime = 0.3f;
  float distance = 5;
  float x = 0, y = 0;
  float xSmooth = 0, ySmooth = 0;
  float xVelocity = 0, yVelocity = 0;
  glm::quat rotation{1, 0, 0, 0};
  glm::vec3 posSmooth{0.0f};

  static float ClampAngle(float angle, float min, float max);

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void LateUpdate() override;

  // Gesture handlers: a drag's finger count and movement in pixels; a pinch's delta.
  void OnDrag(int touchCount, glm::vec2 movement);
  void OnPinchIn(float pinchDelta);
  void OnPinchOut(float pinchDelta);

 protected:
  std::vector<std::uint64_t> subscriptions_;
  virtual float startDistance() const { return zoomMin + (zoomMax - zoomMin); }
  virtual float offsetFactor() const { return 2; }
};

}  // namespace arbook
