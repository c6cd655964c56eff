/*
 * Maps a game mode to the name of the scene that plays it, so a caller such as the character
 * screen's play button needs no mode logic of its own.
 */
#include "battle/GameModeController.h"

#include "app/shared/ConstantKey.h"
#include "platform/engine/Registry.h"

namespace arbook {

std::string GameModeController::LevelOf(GameMode mode) {
  switch (mode) {
    case GameMode::SnapShare:
      return ConstantKey::S_SnapShare;
    case GameMode::LANMode:
      return ConstantKey::S_ServerMenu;
    case GameMode::Customize:
      return ConstantKey::S_Customize;
  }
  // Reached by a value outside the three cases. LoadLevelOnClickGameMode::OnClick takes the empty
  // name as a sign to load nothing.
  return "";
}

std::string GameModeController::LevelToLoad() {
  GameModeController* controller = Instance();  // none only while the run is tearing down
  return controller ? LevelOf(controller->gameMode) : "";
}

void GameModeController::Init() {
  sceneObject().dontDestroyOnLoad();
}

REGISTER_COMPONENT(GameModeController, field("IsPersistent", &GameModeController::IsPersistent),
                   field("gameMode", &GameModeController::gameMode),
                   handler("SetGameMode", &GameModeController::SetGameMode))

}  // namespace arbook
