#pragma once
// A menu button that chooses the game mode: its click stores `gameMode` in the game-mode
// singleton.
#include "battle/GameModeController.h"
#include "platform/engine/Component.h"

namespace arbook {

class SetGameModeOnClick : public eng::Component {
 public:
  GameModeController::GameMode gameMode = GameModeController::GameMode::SnapShare;

  void OnClick();
};

}  // namespace arbook
