/*
 * Polls the slider every frame: its value is clamped first, and the clamped value then gives the
 * button's place.
 */
#include "minigames/LifeSizeSliderController.h"

#include <algorithm>

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"

namespace arbook {

void LifeSizeSliderController::Awake() {
  if (!slider) slider = getComponent<ui::UISlider>();
}

void LifeSizeSliderController::Update() {
  if (!slider) return;
  float value = std::clamp(slider->value(), minValue, maxValue);
  // Written back only when clamping changed it, so a value already in range causes no setValue
  // call.
  if (value != slider->value()) slider->setValue(value);
  if (!button) return;
  glm::vec3 at = button->transform().localPosition();
  // The button's x falls as the value grows: 0 gives 34, 0.5 gives 28 and 1 gives 22.
  button->transform().setLocalPosition(glm::vec3(buttonX(value), at.y, at.z));
}

REGISTER_COMPONENT(LifeSizeSliderController, field("minValue", &LifeSizeSliderController::minValue),
                   field("maxValue", &LifeSizeSliderController::maxValue),
                   field("button", &LifeSizeSliderController::button),
                   field("slider", &LifeSizeSliderController::slider))

}  // namespace arbook
