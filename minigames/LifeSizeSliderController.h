#pragma once
// Keeps the life-size slider within its range and slides its button along with the value.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UISlider.h"

namespace arbook {

class LifeSizeSliderController : public eng::Component {
 public:
  float minValue = 0;
  float maxValue = 1;
  eng::ObjectRef button;
  eng::Ref<ui::UISlider> slider;

  // The button's local x for a slider value.
  static float buttonX(float value) { return 34 - value * 12; }

  void Awake() override;
  void Update() override;
};

}  // namespace arbook
