/*
 * Finds active scene objects by tag and ties a message to the end of a fade.
 */
#include "app/SceneFader.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"

namespace arbook {

namespace {

// Depth first, a parent before its children; an inactive or destroyed object hides its whole
// subtree from the search.
eng::SceneObject* taggedBelow(eng::SceneObject& o, std::string_view tag) {
  if (!o.activeSelf() || o.destroyed()) return nullptr;
  if (o.tag() == tag) return &o;
  for (eng::Transform* child : o.transform().children())
    if (eng::SceneObject* hit = taggedBelow(child->sceneObject(), tag)) return hit;
  return nullptr;
}

}  // namespace

eng::ObjectRef findTagged(std::string_view tag) {
  for (eng::SceneObject* root : eng::engine().roots())
    if (eng::SceneObject* hit = taggedBelow(*root, tag)) return hit->ref();
  return {};
}

ui::TweenAlpha* alphaTweenTagged(std::string_view tag) {
  return onTagged<ui::TweenAlpha>(tag);
}

void fadeThenSend(const eng::Ref<ui::TweenAlpha>& fader, bool forward, eng::SceneObject& receiver,
                  const std::string& message) {
  ui::TweenAlpha* tween = fader.get();
  // Without a fader the message goes out at once, so the action behind it still happens.
  if (!tween) {
    receiver.sendMessage(message);
    return;
  }
  // Receiver and message are set before play, so the finish cannot miss them.
  tween->eventReceiver = receiver.ref();
  tween->callWhenFinished = message;
  tween->play(forward);
}

}  // namespace arbook
