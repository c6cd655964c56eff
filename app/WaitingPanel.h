#pragma once
// The display part of the waiting overlay's template: shows the waiting panel while any waiting
// request is open and prints the overlay's point counter as dots ("", ".", "..", ...).
#include "app/shared/WaitingRoutine.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UILabel.h"

namespace arbook {

class WaitingPanel : public eng::Component {
 public:
  eng::Ref<WaitingRoutine> overlay;
  eng::Ref<ui::UILabel> pointsLabel;

  void LateUpdate() override;
};

}  // namespace arbook
