#include "explore/InfoPointTransitions.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Registry.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UISprite.h"

namespace arbook {

void InfoPointTransitions::OnTapToggle(bool value) {
  for (ui::TweenScale* circle : ui::Tween::below<ui::TweenScale>(gameObject(), kCircleGroup))
    circle->play(value);
  if (auto* marker = getComponent<ui::UISprite>()) marker->setEnabled(!value);
}

REGISTER_COMPONENT(InfoPointTransitions, handler("OnTapToggle", &InfoPointTransitions::OnTapToggle))

}  // namespace arbook
