#pragma once
// Tweens the colour (alpha included) of the widget on its object.
#include "platform/engine/FieldCodec.h"
#include "platform/ui/Tween.h"

namespace arbook::ui {

class UIWidget;

class TweenColor : public Tween {
 public:
  eng::Color from{1.0f, 1.0f, 1.0f, 1.0f};
  eng::Color to{1.0f, 1.0f, 1.0f, 1.0f};

  // The colour now (the widget's, or the last value applied when the object has none).
  eng::Color value() const;
  void setValue(eng::Color color);

  void setStartToCurrentValue() override { from = value(); }
  void setEndToCurrentValue() override { to = value(); }

  // Moves the object's colour from where it is to `color` over `duration` seconds, reusing (or
  // adding) its colour tween; a duration of 0 or less sets it at once.
  static TweenColor& begin(eng::SceneObject& object, float duration, eng::Color color);

 protected:
  void onUpdate(float factor, bool isFinished) override;

 private:
  UIWidget* widget() const;
  eng::Color value_{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace arbook::ui
