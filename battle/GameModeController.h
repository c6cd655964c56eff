#pragma once
// Which scene the character screen's play button opens: snapshot mode, the LAN battle or the
// builder. One instance for the run; the menu's mode buttons set the mode.
#include <string>

#include "app/shared/OrbSingleton.h"
#include "platform/engine/FieldCodec.h"

namespace arbook {

class GameModeController : public OrbSingleton<GameModeController> {
 public:
  enum class GameMode { SnapShare = 0, LANMode = 1, Customize = 2 };

  GameMode gameMode = GameMode::LANMode;

  // The scene of the current mode ("5_Snap&Share", "StickInsect", "BuilderMenu").
  static std::string LevelToLoad();
  static std::string LevelOf(GameMode mode);

  void Init() override;
  void SetGameMode(GameMode mode) { gameMode = mode; }
};

}  // namespace arbook

ARBOOK_ENUM(arbook::GameModeController::GameMode,
            {"SnapShare", arbook::GameModeController::GameMode::SnapShare},
            {"LANMode", arbook::GameModeController::GameMode::LANMode},
            {"Customize", arbook::GameModeController::GameMode::Customize})
