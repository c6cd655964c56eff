#pragma once
// Scales the selected builder object by pinching, between minScaleMultiplier and
// maxScaleMultiplier times its start scale; the unblocked axes keep their proportions, the blocked
// one keeps its start scale.
#include "builder/E_BlockedAxis.h"
#include "builder/MovementItem.h"
#include "platform/gestures/Gesture.h"

namespace arbook {

class PinchItem : public MovementItem {
 public:
  E_BlockedAxis blockedAxis = E_BlockedAxis::NONE;
  float minScaleMultiplier = 0.5f;
  float maxScaleMultiplier = 1.5f;
  glm::vec3 startScale{1.0f};
  glm::vec3 minScale{0.5f};
  glm::vec3 maxScale{1.5f};
  float startX = 0, startY = 0, startZ = 0;
  float maxAxis = 0;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  virtual void On_PinchIn(const gestures::Gesture& gesture);
  virtual void On_PinchOut(const gestures::Gesture& gesture);
  void UnsubscribeEvent();

 protected:
  // The scale step of a pinch: closing (-1) or opening (+1) by the gesture's delta.
  void pinch(const gestures::Gesture& gesture, float sign);
};

}  // namespace arbook
