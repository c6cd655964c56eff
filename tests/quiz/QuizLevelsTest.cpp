// The quiz's levels as a creature scene plays them: six right answers pass a level and store the
// next one at once, one wrong answer plays the level again from a full set of questions, the
// fourth level wins the quiz, and a restart opens the stored level.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/audio/AudioSource.h"
#include "platform/engine/StoredSettings.h"
#include "platform/physics/Collider.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITexture.h"
#include "tests/quiz/QuizScene.h"

namespace arbook::testing {
namespace {

using eng::Settings;

// The tests compare the returned pointers, not pixels, so they depend on a path giving the same
// texture object on every load.
std::shared_ptr<const eng::Texture> picture(const std::string& path) {
  return eng::Resources::load<eng::Texture>(path);
}

class QuizLevels : public QuizScene {
 protected:
  std::shared_ptr<const eng::Texture> shownTitle() {
    return object(std::string(kProgressor) + "/ContinueOrRetryTitle/Picture")
        .getComponent<ui::UITexture>()
        ->mainTexture();
  }
  std::shared_ptr<const eng::Texture> shownButton() {
    return object(std::string(kProgressor) + "/ContinueOrRetryButton/Picture")
        .getComponent<ui::UITexture>()
        ->mainTexture();
  }
  // Gives the clip last assigned to the sound source, whether or not it is still playing.
  eng::AudioClipPtr lastClip() { return progressor->answerSound->clip; }
  std::string label(const char* name) {
    return object(std::string(kProgressor) + "/Score/" + name).getComponent<ui::UILabel>()->text;
  }
  // Clicks the button itself and calls no progressor method, so the test also covers how the scene
  // wires the button.
  void pressEndOfLevelButton() {
    object(std::string(kProgressor) + "/ContinueOrRetryButton")
        .getComponent<ui::UIButton>()
        ->OnClick();
    fixture.runFrames(2);
  }
  // Answers the six questions of a level; the numbers asked, in order.
  std::vector<int> playLevel(int wrongAt = -1) {
    std::vector<int> asked;
    for (int k = 0; k < LevelProgressor::kQuestions; ++k) {
      asked.push_back(progressor->randomNumber);
      answer(k != wrongAt);
    }
    return asked;
  }
};

TEST_F(QuizLevels, SixRightAnswersStoreTheNextLevelBeforeTheContinueScreenAndARestartOpensIt) {
  // Stored before load(), since the scene picks its level from the settings as it starts.
  Settings::setInt("SaveState", 2);
  load();
  EXPECT_EQ(progressor->SaveLevelState, 2);
  std::vector<int> asked;
  for (int k = 0; k < 5; ++k) {
    asked.push_back(progressor->randomNumber);
    // The question on screen is the stored level's: the ant asks resource levels 1 to 4.
    EXPECT_EQ(progressor->currentText->mainTexture(),
              picture("Text/English/Default/Quiz/Level_02/Q" +
                      std::to_string(progressor->randomNumber) + "/Question"));
    answer(true);
  }
  asked.push_back(progressor->randomNumber);
  // The sixth answer is tapped directly so that the test can stop the clock between the end of the
  // answer and the end screen.
  progressor->OnTapAnswer(tapTarget(true));
  fixture.runSeconds(1.65);  // the answer is over, the continue screen waits out its 0.5 s
  // The next level is already stored while the end screen is still waiting, so closing the app at
  // this moment does not lose the pass.
  EXPECT_EQ(Settings::getInt("SaveState"), 3);
  EXPECT_TRUE(progressor->ContinueOrRetry.front()->isDelayed());
  fixture.runSeconds(1.0);

  // Questions come in random order. Once sorted, equality with the full list rules out both a
  // repeat and an omission.
  std::sort(asked.begin(), asked.end());
  EXPECT_EQ(asked, LevelProgressor::allQuestions());  // each question once
  EXPECT_EQ(label("ProgressScore"), "6");
  EXPECT_EQ(shownTitle(), picture("Text/English/Default/Quiz/Various/WellDone"));
  EXPECT_EQ(shownButton(), picture("Text/English/Default/Quiz/Various/Continue"));
  EXPECT_EQ(lastClip(), progressor->answerFeedback[LevelProgressor::kLevelEndedClip]);
  EXPECT_TRUE(progressor->isSaveEnabled);  // the save-and-exit form
  EXPECT_FALSE(Settings::hasKey("Complete"));

  // The app closes here; opened again, the scene starts level 3.
  load();
  EXPECT_EQ(progressor->SaveLevelState, 3);
  // Six questions less the one already drawn for the screen.
  EXPECT_EQ(progressor->maxValue.size(), 5u);
  EXPECT_EQ(progressor->currentText->mainTexture(),
            picture("Text/English/Default/Quiz/Level_03/Q" +
                    std::to_string(progressor->randomNumber) + "/Question"));
}

TEST_F(QuizLevels, OneWrongAnswerGivesTheRetryScreenAndTheLevelStartsAgainWithAllSixQuestions) {
  load();
  openAndStart();
  ASSERT_EQ(progressor->SaveLevelState, 1);
  // The wrong answer comes last, so five right answers stand before it and the score reads 5. The
  // level is still played to its end.
  playLevel(/*wrongAt=*/5);
  EXPECT_EQ(Settings::getInt("SaveState"), 1);
  EXPECT_EQ(label("ProgressScore"), "5");
  EXPECT_EQ(shownTitle(), picture("Text/English/Default/Quiz/Various/NotGood"));
  EXPECT_EQ(shownButton(), picture("Text/English/Default/Quiz/Various/TryAgain"));
  EXPECT_FALSE(progressor->isSaveEnabled);

  pressEndOfLevelButton();
  // The retry clears both the count and its label, and the pool is refilled; otherwise the next
  // round would start with points or run out of questions.
  EXPECT_EQ(progressor->rightAnswerProgress, 0);
  EXPECT_EQ(label("ProgressScore"), "0");
  EXPECT_EQ(progressor->maxValue.size(), 5u);  // a full level, its first question on screen
  std::vector<int> asked = playLevel();
  std::sort(asked.begin(), asked.end());
  EXPECT_EQ(asked, LevelProgressor::allQuestions());
  // The repeated level was passed without a mistake, so only now does the stored level move on
  // from 1.
  EXPECT_EQ(Settings::getInt("SaveState"), 2);
}

TEST_F(QuizLevels, PassingLevelFourWinsOnceAndTheWonScreenComesBackWithoutTheWinClip) {
  Settings::setInt("SaveState", 4);
  load();
  playLevel();
  // 5 is one past the last level and stands for a won quiz.
  EXPECT_EQ(Settings::getInt("SaveState"), 5);
  ASSERT_TRUE(Settings::hasKey("Complete"));
  // What is stored is 0, so the default of -1 is needed to tell a stored value from a missing key.
  EXPECT_EQ(Settings::getInt("Complete", -1), 0);
  // After the fourth level the score covers the whole quiz, 4 levels of 6 questions, while after
  // level 2 it showed only that level's 6.
  EXPECT_EQ(label("ProgressScore"), "24");
  EXPECT_EQ(label("TotalScore"), "24");
  EXPECT_EQ(lastClip(), progressor->answerFeedback[LevelProgressor::kWonClip]);
  EXPECT_EQ(shownTitle(), picture("Text/English/Default/Quiz/Various/AllLevels"));
  EXPECT_EQ(shownButton(), picture("Text/English/Default/Quiz/Various/Claim"));
  EXPECT_EQ(progressor->levelContainer->direction(), ui::Direction::Forward);

  // Loading again starts from the stored win. Opening the panel must bring back the won title
  // without assigning the win clip a second time.
  load();
  panel->OnQuiz();
  fixture.runSeconds(1.0);
  EXPECT_EQ(shownTitle(), picture("Text/English/Default/Quiz/Various/AllLevels"));
  EXPECT_NE(lastClip(), progressor->answerFeedback[LevelProgressor::kWonClip]);
  EXPECT_EQ(Settings::getInt("SaveState"), 5);
}

TEST_F(QuizLevels, AnswersAreShutWhileAnAnswerPlaysAndOpenAgainAfterwards) {
  load();
  openAndStart();
  eng::SceneObject& answers = object(std::string(kProgressor) + "/QuestionArea/Content/Answers");
  // Reset is shut together with the answers, so it cannot be pressed while an answer is still
  // playing.
  auto* reset = object(std::string(kProgressor) + "/Reset").getComponent<eng::Collider>();
  progressor->OnTapAnswer(tapTarget(false));
  fixture.runFrames(1);
  for (eng::Collider* c : answers.getComponentsInChildren<eng::Collider>(true))
    EXPECT_FALSE(c->enabled());
  EXPECT_FALSE(reset->enabled());
  // The wrong answer has run its course here; the colliders are back on and the count of right
  // answers has not moved.
  fixture.runSeconds(kAnswerSeconds);
  for (eng::Collider* c : answers.getComponentsInChildren<eng::Collider>(true))
    EXPECT_TRUE(c->enabled());
  EXPECT_TRUE(reset->enabled());
  EXPECT_EQ(progressor->rightAnswerProgress, 0);
}

TEST_F(QuizLevels, AMissingPictureKeepsThePreviousOneAndAMissingIconShowsTheEmptyIcon) {
  load();
  openAndStart();
  auto question = progressor->currentText->mainTexture();
  ASSERT_NE(question, nullptr);
  // The level's folder name is a fixed "Level_0" followed by the number, so 90 becomes Level_090.
  // The question picture and the icon are expected to differ: the first stays as it was, the
  // second is replaced by the empty icon.
  progressor->firstLevel = 90;  // a level the content does not have
  progressor->OnProgress();
  fixture.runFrames(2);
  EXPECT_EQ(progressor->currentText->mainTexture(), question);
  EXPECT_EQ(progressor->icon->mainTexture(), picture("Text/Shared/EmptyIcon"));
  EXPECT_TRUE(fixture.logged("Text/Shared/Level_090/Q"));
  // Without an answer key the question cannot be answered: the tap does nothing.
  progressor->OnTapAnswer(progressor->AnswerButtons[0]->transform().child(2).sceneObject().ref());
  fixture.runSeconds(kAnswerSeconds);
  EXPECT_TRUE(fixture.logged("No answer key at Text/English/Default/Quiz/Level_090/Q"));
  EXPECT_EQ(progressor->rightAnswerProgress, 0);
}

}  // namespace
}  // namespace arbook::testing

namespace arbook::testing {
namespace {

// Every creature scene, and its second-marker variant, asks its own four levels.
TEST_F(QuizLevels, EveryCreatureSceneRunsItsOwnCompleteQuiz) {
  // The order matters, because the position decides the levels: Ant at 0 starts at level 1, Beetle
  // at 1 starts at 5 and StickInsect at 10 starts at 41, which ends at 44.
  const char* creatures[] = {"Ant",    "Beetle", "Butterfly", "Centipede", "Cockroach",  "Cricket",
                             "Hornet", "Mantis", "Scorpion",  "Spider",    "StickInsect"};
  for (int k = 0; k < 11; ++k) {
    SCOPED_TRACE(creatures[k]);
    load(creatures[k]);
    EXPECT_EQ(progressor->firstLevel, 4 * k + 1);
    openAndStart();
    EXPECT_EQ(progressor->currentText->mainTexture(),
              picture("Text/English/Default/Quiz/Level_0" + std::to_string(4 * k + 1) + "/Q" +
                      std::to_string(progressor->randomNumber) + "/Question"));
    // The second marker's scene asks the same levels.
    auto iam = eng::Resources::loadJson(std::string("scenes/") + creatures[k] + "_IAM");
    ASSERT_TRUE(iam.has_value());
    bool found = false;
    for (const auto& o : (*iam)["objects"])
      if (o.value("template", "") == "Prefab/ExploreView")
        found = o["overrides"]["Quiz/QuizPanel/Progressor"]["components"]["LevelProgressor"]
                 ["firstLevel"] == 4 * k + 1;
    EXPECT_TRUE(found);
  }
}

TEST(QuizContent, EveryQuestionHasItsPicturesInEachLanguageAndAnAnswerKey) {
  namespace fs = std::filesystem;
  const fs::path content = eng::testing::repositoryContent();
  // 11 creatures with 4 levels each make 44, and with 6 questions each the loops visit 264
  // questions.
  for (int level = 1; level <= 44; ++level)
    for (int n = 1; n <= LevelProgressor::kQuestions; ++n) {
      // The 0 is part of the prefix and not padding to a width: level 2 is Level_02 and level 10
      // is Level_010.
      const std::string question =
          "Quiz/Level_0" + std::to_string(level) + "/Q" + std::to_string(n) + "/";
      // The key is kept only under English and serves every language, so the answers must keep the
      // same names in all translations.
      std::ifstream keyFile(content / "Text/English/Default" / question / "Answer.txt");
      std::string key((std::istreambuf_iterator<char>(keyFile)), {});
      // The whole file is compared, so a trailing newline in Answer.txt fails, and so does a
      // missing file, which reads as empty.
      EXPECT_TRUE(key == "A1" || key == "A2" || key == "A3" || key == "A4") << question << key;
      for (const char* language : {"English", "French", "Korean"})
        for (const char* name : {"Question", "A1", "A2", "A3", "A4"})
          EXPECT_TRUE(fs::exists(content / "Text" / language / "Default" / question /
                                 (std::string(name) + ".png")))
              << language << question << name;
      // substr(5) cuts off "Quiz/", turning Quiz/Level_01/Q1/ into Level_01/Q1/. Icons are shared
      // by the languages and have no quiz folder.
      EXPECT_TRUE(fs::exists(content / "Text/Shared" / question.substr(5) / "Icon.png"))
          << question;
    }
}

}  // namespace
}  // namespace arbook::testing
