/*
 * Blends the colour of the UIWidget on the tween's object, driven by the base class's timing.
 * Without a widget the colour is kept in the tween itself, so value() and begin still work.
 */
#include "platform/ui/TweenColor.h"

#include "platform/engine/Registry.h"
#include "platform/ui/UIWidget.h"

namespace arbook::ui {

UIWidget* TweenColor::widget() const {
  return getComponent<UIWidget>();
}

eng::Color TweenColor::value() const {
  UIWidget* w = widget();
  return w ? w->color : value_;
}

void TweenColor::setValue(eng::Color color) {
  value_ = color;
  if (UIWidget* w = widget()) w->color = color;
}

void TweenColor::onUpdate(float factor, bool) {
  // A factor of 0 gives from and 1 gives to; the factor is not clamped here.
  setValue(from + (to - from) * factor);
}

TweenColor& TweenColor::begin(eng::SceneObject& object, float duration, eng::Color color) {
  TweenColor& t = prepare<TweenColor>(object, duration);
  // Starts from the colour shown now, so interrupting an earlier fade causes no jump.
  t.from = t.value();
  t.to = color;
  t.startPrepared();
  return t;
}

REGISTER_COMPONENT_DERIVED(TweenColor, Tween, field("from", &TweenColor::from),
                           field("to", &TweenColor::to))

}  // namespace arbook::ui
