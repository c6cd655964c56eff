/*
 * Hands the button's configured game mode to the game-mode singleton on a click; without a
 * singleton the click does nothing.
 */
#include "battle/SetGameModeOnClick.h"

#include "platform/engine/Registry.h"

namespace arbook {

void SetGameModeOnClick::OnClick() {
  if (GameModeController* modes = GameModeController::Instance()) modes->SetGameMode(gameMode);
}

REGISTER_COMPONENT(SetGameModeOnClick, field("gameMode", &SetGameModeOnClick::gameMode),
                   handler("OnClick", &SetGameModeOnClick::OnClick))

}  // namespace arbook
