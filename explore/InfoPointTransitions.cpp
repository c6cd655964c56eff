/*
 * Feeds one toggle value to both parts of a hot spot: the circle tweens get it as it is and the
 * marker sprite gets it negated, so they swap.
 */
#include "explore/InfoPointTransitions.h"

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UISprite.h"

namespace arbook {

void InfoPointTransitions::OnTapToggle(bool value) {
  for (ui::TweenScale* circle : ui::Tween::below<ui::TweenScale>(sceneObject(), kCircleGroup))
    circle->play(value);
  if (auto* marker = getComponent<ui::UISprite>()) marker->setEnabled(!value);
}

REGISTER_COMPONENT(InfoPointTransitions, handler("OnTapToggle", &InfoPointTransitions::OnTapToggle))

}  // namespace arbook
