/*
 * Sends one panel name to the hexagonal buttons, the group-2 tweens and the remaining tweens below
 * this object. Group-2 tweens play in the direction given by whether their object carries the
 * name, so a single call both opens and closes. Each other position, alpha or scale tween is
 * restarted by its own delayed routine.
 */
#include "explore/InformationPanelTweens.h"

#include "explore/ExploreButtons.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/TweenScale.h"

namespace arbook {

void InformationPanelTweens::OnInfoPanel(std::string name) {
  // Missing colours fall back: an empty list gives white for both states, and a single entry
  // serves both.
  eng::Color normal = buttonColors.empty() ? eng::Color(1.0f) : buttonColors[0];
  eng::Color selected = buttonColors.size() > 1 ? buttonColors[1] : normal;
  for (ui::UIButton* button : ExploreButtons::hexagonal()) {
    bool chosen = button->sceneObject().name() == name;
    ExploreButtons::set(*button, !chosen, chosen ? selected : normal);
  }
  std::vector<ui::Tween*> tweens;
  for (ui::Tween* t : ui::Tween::below<ui::TweenPosition>(sceneObject())) tweens.push_back(t);
  for (ui::Tween* t : ui::Tween::below<ui::TweenAlpha>(sceneObject())) tweens.push_back(t);
  for (ui::Tween* t : ui::Tween::below<ui::TweenScale>(sceneObject())) tweens.push_back(t);
  for (ui::Tween* tween : tweens) {
    if (tween->group() == kPanelGroup)
      tween->play(tween->sceneObject().name() == name);
    else
      startRoutine(replayIntro(tween->id()));
  }
}

// Takes an id instead of a pointer because the tween may be destroyed during the wait; if the
// lookup then finds nothing, the routine just ends.
eng::Routine InformationPanelTweens::replayIntro(eng::HandleId tween) {
  co_await eng::waitSeconds(0.4);
  if (auto* t = eng::Ref<ui::Tween>::fromId(tween).get()) {
    t->resetToBeginning();
    t->playForward();
  }
}

REGISTER_COMPONENT(InformationPanelTweens,
                   field("buttonColors", &InformationPanelTweens::buttonColors),
                   handler("OnInfoPanel", &InformationPanelTweens::OnInfoPanel))

}  // namespace arbook
