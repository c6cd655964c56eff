/*
 * Delayed routines switch the ring on and off, and Update advances it while isStarted is true. A
 * reset 0.2 seconds after a start takes effect at 2.2 seconds, before the start at 2.3, so the
 * ring still fills.
 */
#include "explore/CircleFiller.h"

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"

namespace arbook {

void CircleFiller::Awake() {
  if (!circle) circle = getComponent<ui::UISprite>();
}

void CircleFiller::Update() {
  if (!isStarted) return;
  // Counts frames, not seconds: with speed 22 the first frame shows 1/22 and the 22nd a full ring.
  if (value < speed) value += 1;
  if (circle && speed > 0) circle->fillAmount = value / speed;
}

void CircleFiller::OnStartCircle() {
  startRoutine(startLater());
}

void CircleFiller::OnResetCircle() {
  startRoutine(resetLater());
}

eng::Routine CircleFiller::startLater() {
  co_await eng::waitSeconds(2.3);
  isStarted = true;
}

eng::Routine CircleFiller::resetLater() {
  co_await eng::waitSeconds(2.0);
  isStarted = false;
  if (circle) circle->fillAmount = 0;
  value = 0;
}

REGISTER_COMPONENT(CircleFiller, field("circle", &CircleFiller::circle),
                   field("isStarted", &CircleFiller::isStarted),
                   field("value", &CircleFiller::value), field("speed", &CircleFiller::speed),
                   handler("OnStartCircle", &CircleFiller::OnStartCircle),
                   handler("OnResetCircle", &CircleFiller::OnResetCircle))

}  // namespace arbook
