#pragma once
// A slider: a value in 0..1 (`numberOfSteps` above 1 snaps it to that many evenly spaced values)
// shown by a foreground widget (a Filled sprite's fill amount, or else the widget's width, or
// height for vertical sliders, as a share of its full size) and an optional thumb. A finger
// pressing or dragging on the slider's collider sets the value from its place along the track
// (the background widget, else the widget on the slider's object, else the foreground). A change
// runs the change list with current() pointing at the slider; one-argument handlers receive the
// value (OnSizeSlider(float)).
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UICallbackList.h"
#include "platform/ui/UnitInterval.h"

namespace arbook::ui {

class UIWidget;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class UISlider : public eng::Component {
 public:
  UnitInterval sliderValue = 1.0f;  // scene data: "value"
  eng::Ref<UIWidget> foregroundWidget;
  eng::Ref<UIWidget> backgroundWidget;
  eng::ObjectRef thumb;
  SliderDirection fillDirection = SliderDirection::LeftToRight;
  int numberOfSteps = 0;
  UICallbackList onChange;

  float value() const { return sliderValue; }
  // Sets the value (clamped to 0..1 and snapped to the steps), updates the looks and, when it
  // changed, runs the change list.
  void setValue(float value);

  static UISlider* current();

  // UI camera messages: the finger's place sets the value.
  void OnPress(bool isPressed);
  void OnDrag(glm::vec2 delta);

  void Awake() override;

 private:
  float snapped(float value) const;
  void applyLooks();
  void setFromScreenPoint(glm::vec2 screen);
  bool vertical() const;

  glm::ivec2 fullSize_{0};
};

}  // namespace arbook::ui

ARBOOK_ENUM(arbook::ui::SliderDirection, {"LeftToRight", arbook::ui::SliderDirection::LeftToRight},
            {"RightToLeft", arbook::ui::SliderDirection::RightToLeft},
            {"BottomToTop", arbook::ui::SliderDirection::BottomToTop},
            {"TopToBottom", arbook::ui::SliderDirection::TopToBottom})
