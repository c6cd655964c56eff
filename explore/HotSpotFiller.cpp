/*
 * Drives a sprite's fill from a step count, value, which both directions share. FixedUpdate raises
 * the count while isStarted is set and lowers it otherwise. The fill is recomputed from the count
 * at each step, so a change of direction carries on from the current count.
 */
#include "explore/HotSpotFiller.h"

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace arbook {

void HotSpotFiller::Awake() {
  if (!filler) filler = getComponent<ui::UISprite>();
}

void HotSpotFiller::FixedUpdate() {
  ui::UISprite* sprite = filler.get();
  if (!sprite) return;
  float step = eng::Time::fixedDeltaTime();
  if (isStarted) {
    // Tests the fill left by the previous step, so the count stops growing once the sprite is
    // full: with speed 1 and a 0.02 s step that takes about 50 steps.
    if (sprite->fillAmount < 1.0f) value += 1;
    sprite->fillAmount = value * speed * step;
    if (sprite->fillAmount > 0.8f && textScale) textScale->playForward();
  } else {
    if (sprite->fillAmount > 0.0f) value -= 1;
    sprite->fillAmount = step * value * 2 * speed;
    if (sprite->fillAmount < 1.0f && sprite->fillAmount != 0.0f && textScale)
      textScale->playReverse();
  }
}

REGISTER_COMPONENT(HotSpotFiller, field("filler", &HotSpotFiller::filler),
                   field("isStarted", &HotSpotFiller::isStarted),
                   field("value", &HotSpotFiller::value), field("speed", &HotSpotFiller::speed),
                   field("textScale", &HotSpotFiller::textScale),
                   handler("StartFiller", &HotSpotFiller::StartFiller))

}  // namespace arbook
