// The quiz panel: its intro and level row on opening, the start button, closing back to the
// explore view, leaving mid-level, and the reset.
#include <optional>

#include "explore/HotSpotSelector.h"
#include "explore/ModeController.h"
#include "explore/ZoomPitch.h"
#include "platform/engine/StoredSettings.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "tests/quiz/QuizScene.h"

namespace arbook::testing {
namespace {

using eng::Settings;

class QuizPanel : public QuizScene {
 protected:
  // Collects the panel's tweens with this group number and skips empty references. A loop over an
  // unknown group checks nothing, so a test that relies on members has to assert that there are
  // some.
  std::vector<ui::Tween*> group(int g) {
    std::vector<ui::Tween*> all;
    for (const eng::Ref<ui::Tween>& t : panel->QuizTweens)
      if (t && t->group() == g) all.push_back(t.get());
    return all;
  }
  // Each indicator is named after its level inside its slot, so level 3 is LevelRow/Slot3/3, with
  // its mark one step below.
  ui::UISprite& indicator(int level) {
    return *object(std::string(kPanel) + "/LevelRow/Slot" + std::to_string(level) + "/" +
                   std::to_string(level))
                .getComponent<ui::UISprite>();
  }
  std::string mark(int level) {
    return object(std::string(kPanel) + "/LevelRow/Slot" + std::to_string(level) + "/" +
                  std::to_string(level) + "/Mark")
        .getComponent<ui::UISprite>()
        ->spriteName;
  }
  // The tests use this as the sign of an open panel: the background's collider is on while the
  // quiz covers the explore view and off once it has closed.
  bool backgroundTakesTouches() {
    return object(std::string(kPanel) + "/BackgroundQuiz")
        .getComponent<eng::BoxCollider>()
        ->enabled();
  }
  // A fade must be both playing and running forward. A dialog that is fading out, or whose fade is
  // not running, does not count, so this is asked right after the call that should open it.
  bool fadingIn(const char* confirmation) {
    auto* fade =
        object(std::string(kProgressor) + "/" + confirmation).getComponent<ui::TweenAlpha>();
    return fade->isPlaying() && fade->direction() == ui::Direction::Forward;
  }
};

TEST_F(QuizPanel, AFreshQuizPlaysItsIntroPagesAtTheirDelaysAndTheStartButtonStartsLevelOneOnce) {
  load();
  EXPECT_FALSE(progressor->currentText->hasPicture());  // no question before level 1
  panel->OnQuiz();
  EXPECT_TRUE(backgroundTakesTouches());
  fixture.runFrames(2);
  struct Expected {
    int group;
    float delay;
  };
  // On opening, the groups come in one after another: group 10 after 1 s, 12 after 1.5 s, the
  // question group after 2.5 s and 13 after 3.5 s.
  for (Expected e : {Expected{10, 1.0f}, Expected{12, 1.5f}, Expected{13, 3.5f}})
    for (ui::Tween* t : group(e.group)) {
      EXPECT_FLOAT_EQ(t->delay, e.delay) << "group " << e.group;
      EXPECT_FLOAT_EQ(t->duration, 1.2f);
      EXPECT_EQ(t->direction(), ui::Direction::Forward);
    }
  for (ui::Tween* t : group(QuizGameController::kQuestionGroup)) EXPECT_FLOAT_EQ(t->delay, 2.5f);
  ASSERT_FALSE(group(10).empty());
  EXPECT_TRUE(group(10).front()->isDelayed());
  // Just over a second has passed with the two frames before it, enough for group 10's delay but
  // not for group 13's 3.5 s.
  fixture.runSeconds(1.0);
  EXPECT_FALSE(group(10).front()->isDelayed());
  EXPECT_TRUE(group(13).front()->isDelayed());
  EXPECT_FALSE(indicator(1).getComponent<ui::TweenScale>()->isPlaying());  // no level row yet

  panel->OnStartQuiz();
  EXPECT_EQ(Settings::getInt("SaveState"), 1);
  // Starting plays the same groups backwards, with shorter delays and less than half the duration.
  for (Expected e : {Expected{10, 0.1f}, Expected{12, 0.3f}, Expected{13, 0.6f}})
    for (ui::Tween* t : group(e.group)) {
      EXPECT_FLOAT_EQ(t->delay, e.delay) << "group " << e.group;
      EXPECT_FLOAT_EQ(t->duration, 0.5f);
      EXPECT_EQ(t->direction(), ui::Direction::Reverse);
    }
  EXPECT_EQ(mark(1), "ARContainer");
  fixture.runFrames(2);
  EXPECT_EQ(progressor->maxValue.size(), 5u);  // the first question is on screen
  // A different level is stored on purpose: a second press that started the quiz again would write
  // 1 over the 3. The panel's own copy and the pool of five must not move either.
  Settings::setInt("SaveState", 3);
  panel->OnStartQuiz();  // a second press changes nothing
  fixture.runFrames(2);
  EXPECT_EQ(Settings::getInt("SaveState"), 3);
  EXPECT_EQ(panel->SaveLevelState, 1);
  EXPECT_EQ(progressor->maxValue.size(), 5u);
}

TEST_F(QuizPanel, OpeningAtLevelThreeSkipsTheIntroAndMarksTheThirdIndicator) {
  Settings::setInt("SaveState", 3);
  load();
  panel->OnQuiz();
  fixture.runFrames(2);
  for (int level = 1; level <= 4; ++level) {
    EXPECT_EQ(mark(level), level == 3 ? "ARContainer" : "") << level;
    // Only the current level's indicator is white and marked; the others are black with an empty
    // sprite name.
    EXPECT_EQ(indicator(level).color, level == 3 ? eng::Color(1, 1, 1, 1) : eng::Color(0, 0, 0, 1));
  }
  EXPECT_TRUE(panel->scoreContainer->isPlaying());
  EXPECT_TRUE(panel->resetContainer->isPlaying());
  for (ui::Tween* t : group(10)) EXPECT_FALSE(t->isPlaying());
  // With no intro to wait for, the question comes in at once and not after 2.5 s.
  for (ui::Tween* t : group(QuizGameController::kQuestionGroup)) EXPECT_FLOAT_EQ(t->delay, 0.0f);
}

TEST_F(QuizPanel, LeavingAnUnstartedQuizClosesAtOnceAndGivesTheExploreViewBack) {
  load();
  auto& mode = component<ModeController>("ExploreView/ExploreSwitch");
  auto& zoom = component<ZoomPitch>("ExploreView/Display/InsectCamera/3DContainer");
  auto& spots = component<HotSpotSelector>("ExploreView/Display/3DInsectDisplay");
  auto& quizButton = component<ui::UIButton>("ExploreView/RoundButtons/Quiz");
  // The colour is taken before the click, because the click marks the button and leaving has to
  // restore the earlier colour.
  const eng::Color quizColour = quizButton.defaultColor;
  // Mode, zoom and quiz button are all moved away from their resting state first, so the checks
  // after Save() show that closing really puts them back.
  mode.OnChangeMode(true);
  fixture.runFrames(1);
  zoom.EnableZoom();
  quizButton.OnClick();  // the quiz mode button: marks itself and opens the panel
  fixture.runFrames(2);
  ASSERT_FALSE(quizButton.isEnabled());
  EXPECT_TRUE(fixture.logged("Quiz!"));
  EXPECT_TRUE(backgroundTakesTouches());

  progressor->Save();
  EXPECT_FALSE(backgroundTakesTouches());
  EXPECT_FALSE(zoom.isZoom);
  EXPECT_EQ(zoom.currentMode, "Normal");
  EXPECT_TRUE(spots.isStopped);
  EXPECT_TRUE(quizButton.isEnabled());
  EXPECT_EQ(quizButton.defaultColor, quizColour);
  // The key must exist and hold 0. A missing key could not be told from a stored 0 by the value
  // alone.
  EXPECT_TRUE(Settings::hasKey("SaveState"));
  EXPECT_EQ(Settings::getInt("SaveState"), 0);
  for (const eng::Ref<ui::Tween>& t : panel->QuizTweens) {
    EXPECT_EQ(t->direction(), ui::Direction::Reverse);
    // The frame and the level row also run in reverse, but the one-second delay is not expected of
    // them.
    if (t->group() != QuizGameController::kFrameGroup &&
        t->group() != QuizGameController::kLevelRowGroup) {
      EXPECT_FLOAT_EQ(t->delay, 1.0f);
    }
  }
  EXPECT_FALSE(fadingIn("ExitPanel"));
}

TEST_F(QuizPanel, LeavingMidLevelAsksFirstAndKeepsTheLevelToPlayAgain) {
  load();
  openAndStart();
  answer(true);
  answer(false);
  // Once a level is under way, Save() only opens the question whether to leave; the panel closes
  // on YesExitPressed(). The stored level stays 1, so the two answers given are dropped and the
  // level is played again from its start.
  progressor->Save();
  EXPECT_TRUE(fadingIn("ExitPanel"));
  EXPECT_TRUE(backgroundTakesTouches());
  progressor->YesExitPressed();
  EXPECT_FALSE(backgroundTakesTouches());
  EXPECT_EQ(Settings::getInt("SaveState"), 1);
}

TEST_F(QuizPanel, LeavingAfterAPassStoresTheProgressorsLevelOverThePanelsOlderCopy) {
  load();
  openAndStart();
  for (int k = 0; k < LevelProgressor::kQuestions; ++k) answer(true);
  ASSERT_TRUE(progressor->isSaveEnabled);
  progressor->Save();
  fixture.runFrames(2);
  // The panel still holds 1 from when the quiz was started, while the progressor has moved on to
  // 2. Closing must not write the panel's older number back over the pass.
  EXPECT_EQ(panel->SaveLevelState, 1);
  EXPECT_EQ(Settings::getInt("SaveState"), 2);
  EXPECT_EQ(progressor->maxValue.size(), 5u);  // the next level is ready, its first question shown
  EXPECT_EQ(progressor->rightAnswerProgress, 0);
}

TEST_F(QuizPanel, ResettingAWonQuizAsksOnTheCompletePanelThenOpensTheIntroAgain) {
  // The won state is set up with both keys, and the reset must delete both.
  Settings::setInt("SaveState", 5);
  Settings::setInt("Complete", 0);
  load();
  panel->OnQuiz();
  fixture.runFrames(2);
  progressor->OnReset();
  // A won quiz asks on ResetPanel1; the ordinary ResetPanel must stay out of sight.
  EXPECT_TRUE(fadingIn("ResetPanel1"));
  EXPECT_FALSE(fadingIn("ResetPanel"));
  progressor->YesResetPressed();
  EXPECT_FALSE(Settings::hasKey("SaveState"));
  EXPECT_FALSE(Settings::hasKey("Complete"));
  // The total drops back to the 6 questions of a single level.
  EXPECT_EQ(
      object(std::string(kProgressor) + "/Score/TotalScore").getComponent<ui::UILabel>()->text,
      "6");
  EXPECT_EQ(
      object(std::string(kProgressor) + "/Score/ProgressScore").getComponent<ui::UILabel>()->text,
      "0");
  fixture.runFrames(2);
  EXPECT_EQ(panel->SaveLevelState, 0);
  for (ui::Tween* t : group(10)) {
    EXPECT_EQ(t->direction(), ui::Direction::Forward);
    EXPECT_FLOAT_EQ(t->delay, 1.0f);
  }
  // All six questions are still in the pool, since none is drawn before the start button is
  // pressed; after a start there would be five.
  EXPECT_EQ(progressor->maxValue, LevelProgressor::allQuestions());
}

TEST_F(QuizPanel, AConfirmationDialogResetsLeavesOrDoesNothingByThePressedTitle) {
  struct Case {
    const char* name;
    // A pointer to a member, because the word itself is known only once a progressor has been
    // loaded.
    std::string LevelProgressor::*word;  // the title pressed: a localized word...
    const char* suffix;                  // ...followed by this
    std::optional<int> saveState;        // stored afterwards (none: deleted)
    bool stillOpen;
  };
  // The plain yes and no titles match only with their two trailing blanks: "yes" without them must
  // change nothing. The longer words are matched without blanks.
  const Case cases[] = {{"yes", &LevelProgressor::yes, "  ", std::nullopt, true},
                        {"yesreset", &LevelProgressor::yesreset, "", std::nullopt, true},
                        {"yesexitquiz", &LevelProgressor::yesexitquiz, "", 3, false},
                        {"no", &LevelProgressor::no, "  ", 3, true},
                        {"yes without blanks", &LevelProgressor::yes, "", 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Stored anew for every case, because a reset in an earlier one deletes the key.
    Settings::setInt("SaveState", 3);
    load();
    panel->OnQuiz();
    fixture.runFrames(2);
    progressor->OnResetButtonClicked(progressor->*c.word + c.suffix);
    fixture.runFrames(2);
    // The optional keeps a deleted key apart from any stored number.
    EXPECT_EQ(Settings::hasKey("SaveState") ? std::optional<int>(Settings::getInt("SaveState"))
                                            : std::nullopt,
              c.saveState);
    EXPECT_EQ(backgroundTakesTouches(), c.stillOpen);
  }
}

}  // namespace
}  // namespace arbook::testing
