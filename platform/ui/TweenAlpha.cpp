/*
 * Fades the alpha of the UIRect on the tween's object, with the base class supplying the timing.
 * Each update blends from and to and passes the result to setValue.
 */
#include "platform/ui/TweenAlpha.h"

#include "platform/engine/Registry.h"
#include "platform/ui/UIRect.h"

namespace arbook::ui {

UIRect* TweenAlpha::rect() const {
  return getComponent<UIRect>();
}

float TweenAlpha::value() const {
  UIRect* r = rect();
  return r ? r->alpha() : value_;
}

void TweenAlpha::setValue(float alpha) {
  // Stored even when a rectangle exists, so value() still has an answer without one.
  value_ = alpha;
  if (UIRect* r = rect()) r->setAlpha(alpha);
}

void TweenAlpha::onUpdate(float factor, bool) {
  // From 1 to 0.2, a factor of 0.25 gives 0.8; an overshooting curve goes past the ends.
  setValue(from + (to - from) * factor);
}

TweenAlpha& TweenAlpha::begin(eng::SceneObject& object, float duration, float alpha) {
  TweenAlpha& t = prepare<TweenAlpha>(object, duration);
  t.from = t.value();
  // Both ends must be set before startPrepared, which may apply the end at once.
  t.to = alpha;
  t.startPrepared();
  return t;
}

REGISTER_COMPONENT_DERIVED(TweenAlpha, Tween, field("from", &TweenAlpha::from),
                           field("to", &TweenAlpha::to))

}  // namespace arbook::ui
