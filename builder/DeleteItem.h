#pragma once
// Removes a placed builder object by a long tap on it (its menu closes first when it is selected).
#include "builder/MovementItem.h"
#include "platform/gestures/Gesture.h"

namespace arbook {

class DeleteItem : public MovementItem {
 public:
  void OnEnable() override;
  void OnDisable() override;

  void Delete(const gestures::Gesture& gesture);
  void UnsubscribeEvent();
};

}  // namespace arbook
