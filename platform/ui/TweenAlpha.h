#pragma once
// Tweens the alpha of the widget or panel on its object.
#include "platform/ui/Tween.h"

namespace arbook::ui {

class UIRect;

class TweenAlpha : public Tween {
 public:
  float from = 1;
  float to = 1;

  // The alpha now (the rectangle's, or the last value applied when the object has none).
  float value() const;
  void setValue(float alpha);

  void setStartToCurrentValue() override { from = value(); }
  void setEndToCurrentValue() override { to = value(); }

  // Fades the object's alpha from where it is to `alpha` over `duration` seconds, reusing (or
  // adding) its alpha tween.
  static TweenAlpha& begin(eng::SceneObject& object, float duration, float alpha);

 protected:
  void onUpdate(float factor, bool isFinished) override;

 private:
  UIRect* rect() const;
  float value_ = 1;
};

}  // namespace arbook::ui
