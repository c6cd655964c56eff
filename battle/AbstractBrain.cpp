/*
 * Connects a brain to its senses. Starting the brain subscribes its virtual handlers to the sight
 * and touch events and then keeps the body and the shared record; stopping it unsubscribes and
 * disables both senses. The subscription ids held in the brain tie these calls together, 0 meaning
 * not subscribed.
 */
#include "battle/AbstractBrain.h"

#include "battle/CharacterBehaviour.h"
#include "battle/SightSense.h"
#include "battle/TouchSense.h"
#include "platform/engine/Registry.h"

namespace arbook {

CharacterBehaviour* AbstractBrain::Body() const {
  return body.get();
}

// Before StartBrain supplies a record, writes land in neutral_ and are not carried over.
// Afterwards they change the record shared with the character.
Parameters& AbstractBrain::Param() {
  return param ? *param : neutral_;
}

void AbstractBrain::StartBrain(CharacterBehaviour& behave, SharedParameters parameters) {
  EnableSight(true);
  EnableTouch(true);
  body = eng::Ref<CharacterBehaviour>(&behave);
  param = std::move(parameters);
}

// body and param stay set, so Body() and Param() answer as before after a stop.
void AbstractBrain::StopBrain() {
  EnableSight(false);
  EnableTouch(false);
}

// Old subscriptions go first, so enabling twice still reports a sighting once. With no sight sense
// the call does nothing.
void AbstractBrain::EnableSight(bool enable) {
  SightSense* s = sight.get();
  if (!s) return;
  if (sightSeen_) s->onSightObject.remove(sightSeen_);
  if (sightLost_) s->onLostObject.remove(sightLost_);
  sightSeen_ = sightLost_ = 0;
  if (enable) {
    sightSeen_ = s->onSightObject.add([this](eng::ObjectRef o, float distance, float angle) {
      OnSightObject(o, distance, angle);
    });
    sightLost_ = s->onLostObject.add([this](eng::ObjectRef o) { OnLostObject(o); });
  }
  s->setEnabled(enable);
}

// Follows the same replace-then-subscribe order as EnableSight, for three events.
void AbstractBrain::EnableTouch(bool enable) {
  TouchSense* t = touch.get();
  if (!t) return;
  if (touchEnter_) t->onTouchObject.remove(touchEnter_);
  if (touchStay_) t->onTouchObjectStay.remove(touchStay_);
  if (touchExit_) t->onTouchObjectExit.remove(touchExit_);
  touchEnter_ = touchStay_ = touchExit_ = 0;
  if (enable) {
    touchEnter_ = t->onTouchObject.add(
        [this](const eng::Collision& c, float angle) { OnTouchObject(c, angle); });
    touchStay_ = t->onTouchObjectStay.add(
        [this](const eng::Collision& c, float angle) { OnTouchObjectStay(c, angle); });
    touchExit_ = t->onTouchObjectExit.add(
        [this](const eng::Collision& c, float angle) { OnTouchObjectExit(c, angle); });
  }
  t->setEnabled(enable);
}

void AbstractBrain::OnDestroy() {
  // The senses may outlive the brain on another object: leave no callback into it.
  if (SightSense* s = sight.get()) {
    if (sightSeen_) s->onSightObject.remove(sightSeen_);
    if (sightLost_) s->onLostObject.remove(sightLost_);
  }
  if (TouchSense* t = touch.get()) {
    if (touchEnter_) t->onTouchObject.remove(touchEnter_);
    if (touchStay_) t->onTouchObjectStay.remove(touchStay_);
    if (touchExit_) t->onTouchObjectExit.remove(touchExit_);
  }
}

// body and param are not registered, because StartBrain fills them at birth.
REGISTER_COMPONENT_DERIVED(AbstractBrain, NetworkedBehaviour, field("input", &AbstractBrain::input),
                           field("sight", &AbstractBrain::sight),
                           field("touch", &AbstractBrain::touch),
                           field("hosting", &AbstractBrain::hosting))

}  // namespace arbook
