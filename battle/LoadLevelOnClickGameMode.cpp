/*
 * Looks the scene up at the moment of the click, so a mode changed after the screen opened still
 * counts, and loads nothing when the name is empty.
 */
#include "battle/LoadLevelOnClickGameMode.h"

#include "app/shared/UIFader.h"
#include "battle/GameModeController.h"
#include "platform/engine/Registry.h"

namespace arbook {

void LoadLevelOnClickGameMode::OnClick() {
  levelName = GameModeController::LevelToLoad();
  if (!levelName.empty() && enabled()) UIFader::FadeAndLoadLevel(levelName);
}

REGISTER_COMPONENT(LoadLevelOnClickGameMode,
                   field("levelName", &LoadLevelOnClickGameMode::levelName),
                   handler("OnClick", &LoadLevelOnClickGameMode::OnClick))

}  // namespace arbook
