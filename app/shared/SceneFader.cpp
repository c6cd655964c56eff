/*
 * Finds a tagged alpha tween and arms it to message a receiver.
 */
#include "app/shared/SceneFader.h"

#include "platform/engine/Engine.h"

namespace arbook {

ui::TweenAlpha* alphaTweenTagged(std::string_view tag) {
  return eng::onTagged<ui::TweenAlpha>(tag);
}

void fadeThenSend(const eng::Ref<ui::TweenAlpha>& fader, bool forward, eng::SceneObject& receiver,
                  const std::string& message) {
  ui::TweenAlpha* tween = fader.get();
  if (!tween) {
    receiver.sendMessage(message);
    return;
  }
  // Receiver and message are set before play, so they are in place however soon the tween ends.
  tween->eventReceiver = receiver.ref();
  tween->callWhenFinished = message;
  tween->play(forward);
}

}  // namespace arbook
