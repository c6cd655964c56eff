// The game-mode singleton: which scene each mode opens, its default, scene data naming the mode,
// and the one instance kept across scene loads.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/GameModeController.h"
#include "platform/engine/Engine.h"
#include "tests/app/ContentTree.h"
#include "tests/support/EngineFixture.h"

namespace arbook {
namespace {

using Mode = GameModeController::GameMode;

class GameModeControllerTest : public ::testing::Test {
 protected:
  // Menu carries a controller whose data asks for Customize, and Next carries none. No scene is
  // loaded here, so a test that calls Instance() first gets one made on demand.
  void SetUp() override {
    content.scene(
        "Menu", {{{"name", "Modes"},
                  {"components",
                   {{{"class", "GameModeController"}, {"fields", {{"gameMode", "Customize"}}}}}}}});
    content.scene("Next");
    app = std::make_unique<eng::testing::EngineFixture>(content.path());
  }
  // Declared before the app so that it is destroyed after it: members go in reverse order, and the
  // content directory outlives the engine that reads it.
  testing::ContentTree content;
  std::unique_ptr<eng::testing::EngineFixture> app;
};

TEST_F(GameModeControllerTest, EachModeOpensItsScene) {
  struct Case {
    Mode mode;
    const char* scene;
  };
  for (const Case& c : {Case{Mode::SnapShare, "5_Snap&Share"}, Case{Mode::LANMode, "StickInsect"},
                        Case{Mode::Customize, "BuilderMenu"}}) {
    // The same instance serves all three passes, each overwriting the mode that the pass before it
    // left.
    GameModeController::Instance()->SetGameMode(c.mode);
    EXPECT_EQ(GameModeController::LevelToLoad(), c.scene);
  }
}

TEST_F(GameModeControllerTest, AnInstanceMadeOnDemandStartsInTheLanBattle) {
  GameModeController* made = GameModeController::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameMode, Mode::LANMode);
  EXPECT_EQ(GameModeController::LevelToLoad(), "StickInsect");
}

TEST_F(GameModeControllerTest, TheSceneSetsTheModeAndTheInstanceOutlivesItsScene) {
  ASSERT_TRUE(app->engine().loadSceneNow("Menu"));
  GameModeController* first = GameModeController::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->sceneObject().name(), "Modes");
  EXPECT_EQ(GameModeController::LevelToLoad(), "BuilderMenu");

  // SnapShare differs from the Customize in the scene's data, so the checks after each load can
  // tell a kept mode from one read again.
  first->SetGameMode(Mode::SnapShare);
  ASSERT_TRUE(app->engine().loadSceneNow("Next"));
  app->runFrames(1);
  EXPECT_EQ(GameModeController::Instance(), first);
  EXPECT_EQ(GameModeController::LevelToLoad(), "5_Snap&Share");

  // Coming back to the menu scene brings a second copy, which gives way to the first.
  ASSERT_TRUE(app->engine().loadSceneNow("Menu"));
  app->runFrames(1);
  EXPECT_EQ(GameModeController::Instance(), first);
  // The count shows that the second copy is gone and not just hidden behind Instance(); the mode
  // below shows that its Customize was not taken over.
  EXPECT_EQ(eng::findObjectsOfType<GameModeController>().size(), 1u);
  EXPECT_EQ(GameModeController::LevelToLoad(), "5_Snap&Share");
}

}  // namespace
}  // namespace arbook
