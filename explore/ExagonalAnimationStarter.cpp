#include "explore/ExagonalAnimationStarter.h"

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/TweenPosition.h"

namespace arbook {

void ExagonalAnimationStarter::Awake() {
  for (ui::TweenScale* t : ui::Tween::below<ui::TweenScale>(sceneObject())) scales_.emplace_back(t);
}

eng::Routine ExagonalAnimationStarter::StartAnimation() {
  for (const eng::Ref<ui::TweenScale>& scale : scales_) {
    if (!scale) continue;
    // Played forward, not only switched on: selecting a creature and closing the view play
    // these tweens in reverse, and switched on they would keep shrinking.
    scale->playForward();
    if (auto* move = ui::Tween::firstBelow<ui::TweenPosition>(scale->sceneObject()))
      move->playForward();
    co_await eng::waitSeconds(0.3);
  }
}

REGISTER_COMPONENT(ExagonalAnimationStarter,
                   handler("StartAnimation", &ExagonalAnimationStarter::StartAnimation))

}  // namespace arbook
