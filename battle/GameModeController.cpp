#include "battle/GameModeController.h"

#include "app/shared/ConstantKey.h"
#include "app/shared/UIFader.h"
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
  return "";
}

std::string GameModeController::LevelToLoad() {
  GameModeController* controller = Instance();  // none only while the run is tearing down
  return controller ? LevelOf(controller->gameMode) : "";
}

void GameModeController::OnPlay() {
  const std::string level = LevelToLoad();
  if (!level.empty()) UIFader::FadeAndLoadLevel(level);
}

void GameModeController::Init() {
  sceneObject().dontDestroyOnLoad();
}

REGISTER_COMPONENT(GameModeController, field("IsPersistent", &GameModeController::IsPersistent),
                   field("gameMode", &GameModeController::gameMode),
                   handler("SetGameMode", &GameModeController::SetGameMode),
                   handler("OnPlay", &GameModeController::OnPlay))

}  // namespace arbook
