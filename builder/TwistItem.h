#pragma once
// Turns the selected builder object about its own axes by twisting two fingers.
#include "builder/E_BlockedAxis.h"
#include "builder/MovementItem.h"
#include "platform/gestures/Gesture.h"

namespace arbook {

class TwistItem : public MovementItem {
 public:
  E_BlockedAxis rotationAxis = E_BlockedAxis::X;

  void OnEnable() override;
  void OnDisable() override;

  void On_Twist(const gestures::Gesture& gesture);
  void UnsubscribeEvent();
};

}  // namespace arbook
