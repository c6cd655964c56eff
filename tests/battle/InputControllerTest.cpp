// The battle controls: the command history's windows (a click answers once, a held button keeps
// answering, the last command hides earlier ones), its pruning, the player suffix, and the
// buttons' cool-down and forced state.
#include <gtest/gtest.h>

#include "battle/InputController.h"
#include "battle/UIButtonConfig.h"
#include "platform/engine/Time.h"
#include "tests/support/EngineFixture.h"

namespace arbook {
namespace {

using Trigger = UIButtonConfig::Trigger;

class ControlsTest : public ::testing::Test {
 protected:
  UIButtonConfig& button(const std::string& name, Trigger trigger) {
    auto& b = app.add<UIButtonConfig>(name);
    b.buttonName = name;
    b.trigger = trigger;
    return b;
  }
  // Buttons first, then the controller that listens to them.
  void makeController(std::vector<UIButtonConfig*> buttons, std::string suffix = "") {
    eng::SceneObject& o = app.object("Controls");
    o.setActive(false);
    controller = &o.addComponent<InputController>();
    for (UIButtonConfig* b : buttons) controller->buttons.emplace_back(b);
    controller->playerSuffix = std::move(suffix);
    o.setActive(true);
  }
  eng::testing::EngineFixture app;
  InputController* controller = nullptr;
};

TEST_F(ControlsTest, AClickAnswersOnceAndOnlyTheNewestCommandCounts) {
  UIButtonConfig& attack = button("Attack", Trigger::OnClick);
  UIButtonConfig& roar = button("Roar", Trigger::OnClick);
  attack.timeDelay = 0;  // two clicks 0.1 s apart need no cool-down in between
  makeController({&attack, &roar});

  attack.OnClick();
  app.runSeconds(0.1);
  attack.OnClick();
  ASSERT_EQ(controller->history.size(), 2u);
  EXPECT_TRUE(controller->GetButton("Attack"));
  EXPECT_FALSE(controller->GetButton("Attack"));  // the older one is hidden behind the used one
  EXPECT_TRUE(controller->history.front().active);

  attack.OnClick();
  roar.OnClick();
  EXPECT_FALSE(controller->GetButton("Attack"));
  EXPECT_TRUE(controller->GetButton("Roar"));

  // A click whose window closed answers nothing.
  attack.OnClick();
  app.runSeconds(0.25);
  EXPECT_FALSE(controller->GetButton("Attack"));
}

TEST_F(ControlsTest, AHeldButtonAnswersEveryFrameAndForAtMostOneWindowAfterRelease) {
  UIButtonConfig& defend = button("Defend", Trigger::OnPress);
  makeController({&defend});
  defend.OnPress(true);
  for (int frame = 0; frame < 60; ++frame) {
    app.runFrames(1);
    ASSERT_TRUE(controller->GetButton("Defend")) << "frame " << frame;
  }
  EXPECT_EQ(controller->history.size(), 1u);  // the repeats refresh one command
  defend.OnPress(false);
  app.runSeconds(0.05);
  EXPECT_TRUE(controller->GetButton("Defend"));
  app.runSeconds(0.17);
  EXPECT_FALSE(controller->GetButton("Defend"));
}

TEST_F(ControlsTest, TheHistoryKeepsTenCommandsAndDropsOldOnes) {
  UIButtonConfig& attack = button("Attack", Trigger::OnClick);
  attack.timeDelay = 0;
  makeController({&attack});
  for (int i = 0; i < 11; ++i) attack.OnClick();
  EXPECT_EQ(controller->history.size(), 11u);
  controller->UpdateHistory();
  EXPECT_EQ(controller->history.size(), 10u);
  // 2 s after the window closed (0.2 s), a command is gone; one made later is kept.
  app.runSeconds(2.1);
  attack.OnClick();
  app.runSeconds(0.15);
  EXPECT_EQ(controller->history.size(), 1u);
  EXPECT_TRUE(controller->history.front().active);
  EXPECT_EQ(controller->history.front().ToString().substr(0, 10), "Attack at ");
}

TEST_F(ControlsTest, ThePlayerSuffixPicksTheSecondPlayersButtons) {
  UIButtonConfig& mine = button("Attack2", Trigger::OnClick);
  UIButtonConfig& theirs = button("Attack", Trigger::OnClick);
  mine.timeDelay = theirs.timeDelay = 0;
  makeController({&mine, &theirs}, "2");
  theirs.OnClick();
  EXPECT_FALSE(controller->GetButton("Attack"));
  mine.OnClick();
  EXPECT_TRUE(controller->GetButton("Attack"));
  EXPECT_TRUE(controller->SetButton("Attack", false, true));
  EXPECT_FALSE(mine.isEnabled());
  EXPECT_TRUE(theirs.isEnabled());
}

TEST_F(ControlsTest, ACoolDownFollowsAClickAndAForcedStateOutlastsIt) {
  UIButtonConfig& attack = button("Attack", Trigger::OnClick);
  makeController({&attack});
  attack.OnClick();
  EXPECT_FALSE(attack.isEnabled());
  EXPECT_TRUE(attack.isWaiting);
  attack.OnClick();  // a click during the cool-down makes no command
  EXPECT_EQ(controller->history.size(), 1u);
  app.runSeconds(0.25);
  EXPECT_TRUE(attack.isEnabled());

  attack.OnClick();
  attack.SetButton(false);  // asked off during the cool-down
  app.runSeconds(0.3);
  EXPECT_FALSE(attack.isWaiting);
  EXPECT_FALSE(attack.isEnabled());  // stays off after it
  EXPECT_TRUE(controller->SetButton("Attack", true, false));
  EXPECT_TRUE(attack.isEnabled());
  EXPECT_TRUE(controller->SetButton("Attack", false, true));
  EXPECT_FALSE(attack.isEnabled());
  EXPECT_FALSE(attack.canBeActive);

  EXPECT_FALSE(controller->SetButton("Pet", true, true));
  EXPECT_FALSE(controller->SetActiveButton("Pet", false));
  EXPECT_TRUE(controller->SetActiveButton("Attack", false));
  EXPECT_FALSE(attack.sceneObject().activeSelf());
}

}  // namespace
}  // namespace arbook
