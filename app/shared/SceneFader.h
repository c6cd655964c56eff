#pragma once
// The menus' fade before leaving a scene: an alpha tween on a tagged object that, played one way
// or the other, sends a named message to the component's object when it ends.
#include <string>
#include <string_view>

#include "platform/engine/FindTagged.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/TweenAlpha.h"

namespace arbook {

// The alpha tween on the object with that tag (eng::findTagged), or none.
ui::TweenAlpha* alphaTweenTagged(std::string_view tag);

// Plays the fader forward or in reverse and has its end send `message` to `receiver`. Without a
// fader the message goes at once: a scene whose fader is missing must still let the reader leave.
void fadeThenSend(const eng::Ref<ui::TweenAlpha>& fader, bool forward, eng::SceneObject& receiver,
                  const std::string& message);

}  // namespace arbook
