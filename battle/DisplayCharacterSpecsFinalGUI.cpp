/*
 * Adds a delayed win or lose effect to the stats panel. The two-argument SetCharacterSpec fills
 * the panel at once through the base class, then starts the present routine, which waits and runs
 * the scale and colour tweens over one shared duration.
 */
#include "battle/DisplayCharacterSpecsFinalGUI.h"

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/TweenColor.h"

namespace arbook {

void DisplayCharacterSpecsFinalGUI::SetCharacterSpec(const Parameters& character, bool winner) {
  DisplayCharacterSpecs::SetCharacterSpec(character);
  isWinner = winner;
  startRoutine(present(winner));
}

eng::Routine DisplayCharacterSpecsFinalGUI::present(bool winner) {
  co_await eng::waitSeconds(0.5);
  ui::TweenScale* panel = tweenPanel.get();
  // The fallback lets the colours still change when no panel tween is wired.
  const float duration = panel ? panel->duration : 0.5f;
  const eng::Color colour = winner ? eng::Color(0, 1, 0, 1) : eng::Color(1, 0, 0, 1);
  // The end scale has to be set before playForward starts the tween below.
  if (panel) panel->to = glm::vec3(winner ? kWinnerScale : kLoserScale);
  if (bg) ui::TweenColor::begin(*bg, duration, colour);
  if (charNameTexture) ui::TweenColor::begin(*charNameTexture, duration, colour);
  if (panel) panel->playForward();
}

REGISTER_COMPONENT_DERIVED(DisplayCharacterSpecsFinalGUI, DisplayCharacterSpecs,
                           field("tweenPanel", &DisplayCharacterSpecsFinalGUI::tweenPanel),
                           field("charNameTexture",
                                 &DisplayCharacterSpecsFinalGUI::charNameTexture),
                           field("bg", &DisplayCharacterSpecsFinalGUI::bg))

}  // namespace arbook
