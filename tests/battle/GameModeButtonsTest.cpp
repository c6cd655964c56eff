// The menu's game-mode buttons: a mode button sets the mode, and the play button fades out to the
// mode's scene, or, disabled, only remembers it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/shared/UIFader.h"
#include "battle/GameModeController.h"
#include "battle/LoadLevelOnClickGameMode.h"
#include "battle/SetGameModeOnClick.h"
#include "platform/engine/Engine.h"
#include "tests/app/ContentTree.h"
#include "tests/app/UiRig.h"
#include "tests/support/EngineFixture.h"

namespace arbook {
namespace {

using Mode = GameModeController::GameMode;

TEST(GameModeButtons, TheModeButtonChoosesTheSceneThePlayButtonFadesTo) {
  testing::ContentTree content;
  content.copyFromRepository("UIFader.json");
  // Both targets of the play button are made beside the starting scene, so that a fade has a scene
  // to arrive in.
  for (const char* name : {"1_SelectCharacter", "5_Snap&Share", "BuilderMenu"})
    content.scene(name, {testing::uiRootObject()});
  eng::testing::EngineFixture app(content.path());
  app.engine().loadSceneNow("1_SelectCharacter");

  auto& customize = app.add<SetGameModeOnClick>("Customize");
  customize.gameMode = Mode::Customize;
  auto& play = app.add<LoadLevelOnClickGameMode>("Play");
  customize.OnClick();
  EXPECT_EQ(GameModeController::Instance()->gameMode, Mode::Customize);

  // A click on the disabled button still fills levelName from the current mode. The two seconds
  // last longer than the fade timed below, so a load started by mistake would show.
  play.setEnabled(false);
  play.OnClick();
  EXPECT_EQ(play.levelName, "BuilderMenu");
  app.runSeconds(2);
  EXPECT_EQ(app.engine().activeSceneName(), "1_SelectCharacter");
  EXPECT_FALSE(UIFader::IsFading());

  // The second mode button overwrites the mode in the shared controller, and the play button picks
  // it up at its next click.
  auto& snap = app.add<SetGameModeOnClick>("Snap");  // SnapShare by default
  snap.OnClick();
  play.setEnabled(true);
  play.OnClick();
  EXPECT_EQ(play.levelName, "5_Snap&Share");
  EXPECT_TRUE(UIFader::IsFading());
  // The scene changes about one second after the click: 0.9 s is still before it, 0.9 + 0.2 = 1.1
  // s is past it.
  app.runSeconds(0.9);
  EXPECT_EQ(app.engine().activeSceneName(), "1_SelectCharacter");
  app.runSeconds(0.2);
  EXPECT_EQ(app.engine().activeSceneName(), "5_Snap&Share");
}

}  // namespace
}  // namespace arbook
