#pragma once
// Pinching a framed picture: the frame is taken off while the picture scales, then put back, and
// its corner pieces are stretched to the picture's new sides.
#include "builder/PinchItem.h"
#include "platform/engine/Ref.h"

namespace arbook {

class PinchItemFrame : public PinchItem {
 public:
  eng::ObjectRef frame;
  eng::ObjectRef frameTopLeft;
  eng::ObjectRef frameTopRight;
  eng::ObjectRef frameBottomLeft;
  eng::ObjectRef frameBottomRight;
  glm::vec3 topLeftScale{1.0f}, topRightScale{1.0f}, bottomLeftScale{1.0f}, bottomRightScale{1.0f};

  void Awake() override;
  void On_PinchIn(const gestures::Gesture& gesture) override;
  void On_PinchOut(const gestures::Gesture& gesture) override;
  // Each corner keeps its x and y scale; its depth follows the picture's width (top-left and
  // bottom-right) or height (top-right and bottom-left), ten times over.
  void SetFrameScale();

 private:
  void pinchFramed(const gestures::Gesture& gesture, float sign);
};

}  // namespace arbook
