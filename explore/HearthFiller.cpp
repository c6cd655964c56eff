/*
 * Runs one heart as a small per-frame state machine. While isStarted is set, Update counts amount
 * up to ten for the outline, then hands over to isFinihed, under which fill() counts fillingAmount
 * for the inner sprite. Both counters advance per frame, not per second, so the speed follows the
 * frame rate.
 */
#include "explore/HearthFiller.h"

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"

namespace arbook {

void HearthFiller::Awake() {
  if (!outline) outline = getComponent<ui::UISprite>();
  if (!filling && transform().childCount() > 0)
    filling = transform().child(0).sceneObject().getComponent<ui::UISprite>();
}

void HearthFiller::OnResetHearth() {
  if (outline) outline->fillAmount = 0;
  if (filling) filling->fillAmount = 0;
  isStarted = false;
  isFinihed = false;
  amount = 0;
  fillingAmount = 0;
}

void HearthFiller::Update() {
  if (isStarted && amount <= 10) {
    amount += 1;
    if (outline) outline->fillAmount = amount / 10;
  }
  // Counting in whole steps from 0 makes the exact float comparison work. Zeroing amount keeps
  // this branch from running again on the next frame.
  if (amount == 10) {
    isStarted = false;
    isFinihed = true;
    amount = 0;
  } else if (!isFinihed) {
    fillingAmount = 0;
    return;
  }
  fill();
}

void HearthFiller::fill() {
  // With months = 4 the count runs from 1 to 5, ending at 5/12; the next call clears the flag and
  // leaves the sprite at that fill.
  if (fillingAmount <= months) {
    fillingAmount += 1;
    if (filling) filling->fillAmount = fillingAmount / 12;
  } else {
    isFinihed = false;
    fillingAmount = 0;
  }
}

REGISTER_COMPONENT(HearthFiller, field("outline", &HearthFiller::outline),
                   field("filling", &HearthFiller::filling),
                   field("isStarted", &HearthFiller::isStarted),
                   field("isFinihed", &HearthFiller::isFinihed),
                   field("amount", &HearthFiller::amount),
                   field("fillingAmount", &HearthFiller::fillingAmount),
                   field("months", &HearthFiller::months),
                   handler("OnResetHearth", &HearthFiller::OnResetHearth))

}  // namespace arbook
