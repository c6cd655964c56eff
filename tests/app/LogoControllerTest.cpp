// The studio logo: the circle fills over `speed` milliseconds, then the logo tweens play once.
#include "app/logoController.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/TweenAlpha.h"
#include "platform/ui/UISprite.h"
#include "tests/app/ContentTree.h"
#include "tests/support/EngineFixture.h"

namespace arbook {
namespace {

// Runs the logo on engine time and checks the order of its two stages: the circle fills first,
// then five tweens start together. The fixture builds an empty circle, tweens that are switched
// off and report to one shared counter, and an inactive controller wired to them. Tests change
// fields if needed, activate the object and let time pass.
class LogoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    content.scene("Next");
    app = std::make_unique<eng::testing::EngineFixture>(content.path());
    circle = &app->add<ui::UISprite>("Circle");
    circle->type = ui::SpriteType::Filled;
    circle->fillAmount = 0.0f;
    for (int i = 0; i < 5; ++i) {
      auto& t = app->add<ui::TweenAlpha>("Tween" + std::to_string(i));
      // Switched off so that a tween seen playing was started by the controller.
      t.setEnabled(false);
      t.duration = 0.25f;
      t.addOnFinished([this] { ++finished; });
      tweens.push_back(&t);
    }
    eng::SceneObject& o = app->object("Logo");
    o.setActive(false);
    logo = &o.addComponent<logoController>();
    logo->circle = circle;
    // The order matters to the tests: tweens[4] is the fader.
    logo->D = tweens[0], logo->m = tweens[1], logo->cobaltFern = tweens[2];
    logo->cobaltFernScale = tweens[3], logo->fader = tweens[4];
    logo->speed = 2000;
    logo->nextScene = "Next";
  }

  testing::ContentTree content;
  std::unique_ptr<eng::testing::EngineFixture> app;
  ui::UISprite* circle = nullptr;
  std::vector<ui::Tween*> tweens;
  logoController* logo = nullptr;
  int finished = 0;
};

TEST_F(LogoTest, TheCircleFillsOverSpeedMillisecondsThenEveryTweenPlaysOnce) {
  logo->sceneObject().setActive(true);
  // One second of the 2000 milliseconds gives 0.5; the tolerance leaves room for frame steps.
  app->runSeconds(1.0);
  EXPECT_NEAR(static_cast<float>(circle->fillAmount), 0.5f, 0.02f);
  EXPECT_EQ(finished, 0);
  for (ui::Tween* t : tweens) EXPECT_FALSE(t->isPlaying());
  // At 2.05 seconds the circle is full, and the tweens of 0.25 seconds are still playing.
  app->runSeconds(1.05);
  EXPECT_FLOAT_EQ(circle->fillAmount, 1.0f);
  for (ui::Tween* t : tweens) EXPECT_TRUE(t->isPlaying());
  // Long enough for several more rounds, so a restart would push the count above 5.
  app->runSeconds(2.0);
  EXPECT_EQ(finished, 5);  // once each, although the circle stays full
}

TEST_F(LogoTest, NothingFillsUntilTheLogoRuns) {
  logo->sceneObject().setActive(true);
  app->runFrames(1);
  logo->isRunning = false;
  const float held = circle->fillAmount;
  app->runSeconds(1.0);
  EXPECT_FLOAT_EQ(circle->fillAmount, held);
  logo->OnEnableDM();
  // 2.1 seconds fill the circle even if it starts again from empty.
  app->runSeconds(2.1);
  EXPECT_FLOAT_EQ(circle->fillAmount, 1.0f);
}

TEST_F(LogoTest, OnLoadOpensTheNextSceneOnALaterFrame) {
  logo->sceneObject().setActive(true);
  app->runFrames(1);
  logo->OnLoad();
  EXPECT_NE(app->engine().activeSceneName(), "Next");
  app->runFrames(1);
  EXPECT_EQ(app->engine().activeSceneName(), "Next");
}

TEST_F(LogoTest, AFillTimeOfZeroFillsAtOnce) {
  logo->speed = 0;
  logo->sceneObject().setActive(true);
  // With no duration to divide the time by, the circle must still come out exactly full, and the
  // tweens must follow.
  app->runFrames(2);
  EXPECT_FLOAT_EQ(circle->fillAmount, 1.0f);
  EXPECT_TRUE(tweens[4]->isPlaying());
}

}  // namespace
}  // namespace arbook
