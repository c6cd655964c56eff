#pragma once
// The picture quiz of a creature scene: four levels of six questions. Each question is a question
// picture, an icon and up to four answer pictures, looked up in the localized resources by level
// and question number; a level passes only with six right answers, otherwise it is played again.
// After the fourth level the reader claims a certificate: a PDF among the packaged assets in the
// device's language (and the reader's country where there is one), copied to the data folder and
// handed to the document viewer. Progress lives in the stored settings "SaveState" (the level
// being played, 5 once won) and "Complete" (present once won).
//
// Every creature scene has its own questions under the same path scheme: `firstLevel` is the
// resource level number of the scene's level 1 (the ant asks levels 1 to 4, the beetle 5 to 8...).
#include <memory>
#include <string>
#include <vector>

#include "app/shared/TextExitButtonReplacer.h"
#include "explore/HotSpotSelector.h"
#include "explore/SetMode.h"
#include "explore/ZoomPitch.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Tween.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITexture.h"

namespace arbook {

class QuizGameController;
class QuestionPositionRandomizer;

class LevelProgressor : public eng::Component {
 public:
  static constexpr int kQuestions = 6;
  static constexpr int kLevels = 4;
  static constexpr int kWon = kLevels + 1;

  // Feedback clips.
  enum Clip { kRightClip = 0, kWrongClip = 1, kWonClip = 2, kLevelEndedClip = 3 };

  int SaveLevelState = -1;
  std::vector<int> maxValue = allQuestions();
  int randomNumber = 0;
  int rightAnswerProgress = 0;
  bool isStopped = false;
  bool isSaveEnabled = false;
  int firstLevel = 1;

  std::shared_ptr<const eng::TextAsset> answerAsset;
  eng::Ref<ui::UITexture> currentText;
  eng::Ref<ui::UITexture> icon;
  std::vector<eng::ObjectRef> AnswerButtons;
  std::vector<eng::Color> colors{{1, 1, 1, 1}, {0, 1, 0, 1}, {1, 0, 0, 1}};
  eng::Ref<eng::AudioSource> answerSound;
  std::vector<eng::AudioClipPtr> answerFeedback;
  eng::ObjectRef tweenContainer;
  std::vector<eng::Ref<ui::Tween>> tweens;
  std::vector<eng::Ref<ui::TweenScale>> answersScale;
  std::vector<eng::Ref<ui::TweenScale>> ContinueOrRetry;
  std::vector<eng::Ref<ui::TweenScale>> ContinueOrRetryButton;
  eng::Ref<ui::UILabel> ProgressScore;
  eng::Ref<ui::UILabel> TotalScore;
  eng::Ref<ui::Tween> levelContainer;
  eng::Ref<QuizGameController> controller;
  eng::Ref<QuizGameController> QuizButton;
  eng::Ref<QuestionPositionRandomizer> questionsRandomizer;
  eng::Ref<TextExitButtonReplacer> SaveExitButton;
  eng::Ref<ui::UIButton> ResetButton;
  eng::ObjectRef _exitPanel;
  eng::ObjectRef _resetPanel;
  eng::ObjectRef _resetPanel1;
  eng::Ref<ZoomPitch> zoom;
  eng::Ref<HotSpotSelector> hotSpot;
  eng::Ref<SetMode> button01;
  eng::Ref<ui::UIButton> button05;

  std::string attention, reset, yes, no, quizcomplete, yesreset, exitquiz, yesexitquiz;
  std::string CurrentCountry;
  std::string localizedInstructions;
  std::string instructionsPath;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Button handlers.
  void OnTapAnswer(eng::ObjectRef sender);
  void Save();
  void OnReset();
  void YesExitPressed();
  void YesPressed();
  void YesResetPressed() { YesPressed(); }
  void OnResetButtonClicked(std::string buttonTitle);
  void OnContinuePressed();
  void OnRetryPressed() { OnContinuePressed(); }
  void OnWinPressed();

  // Steps.
  void OnBegin();
  void OnProgress();
  void OnContinue();
  void OnRetry();
  void OnWin();

  void LoadCertificate(const std::string& path);

  // Resource paths of a question (resource level, question number).
  static std::string answerKeyPath(int level, int number);
  // The certificate's location relative to the packaged assets for each language pass.
  static std::string certificatePath(int pass, const std::string& language,
                                     const std::string& country);
  static std::vector<int> allQuestions() { return {1, 2, 3, 4, 5, 6}; }
  // The resource level of the level being played.
  int resourceLevel() const { return firstLevel - 1 + SaveLevelState; }

 private:
  eng::Routine DelayBegin();
  eng::Routine DelayProgress();
  eng::Routine DelayTapAnswer(eng::ObjectRef sender);
  eng::Routine OpenInstructions();
  eng::Routine OpenCertificateRoutine();
  eng::Routine SetInstructionsLanguageFirstPass();
  eng::Routine SetInstructionsLanguageSecondPass();
  eng::Routine SetInstructionsLanguageThirdPass();
  eng::Routine languagePass(int pass);

  struct EndScreen;
  void showEndScreen(const EndScreen& screen);
  void showQuestion();
  void restartQuestionTweens();
  void closeQuiz();
  void storeOwnLevelAfterClosing();
  void setExitForm(bool canSave);
  void playClip(Clip clip);
  void fadeIn(const eng::ObjectRef& panel);
  void setScore(const eng::Ref<ui::UILabel>& label, const std::string& text);
  void setResetCollider(bool enabled);
  ui::TweenScale* scoreTween() const;
  eng::SceneObject* descendant(const std::string& name) const;
  void findParts();
  void findTagged();

  eng::Color button05Colour_{1, 1, 1, 1};
};

}  // namespace arbook
