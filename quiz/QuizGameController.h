#pragma once
// The quiz panel of a creature scene: opens and closes it, plays the intro while no level has been
// started, starts level 1 from the intro's start button and shows the level being played on a row
// of level indicators. The questions, answers and progress are the LevelProgressor's.
//
// Tween groups of the panel: 9 frame, 10/12/13 intro pages, 11 question area, 21 level row.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Tween.h"
#include "platform/ui/TweenCurve.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UISprite.h"

namespace arbook {

class LevelProgressor;

class QuizGameController : public eng::Component {
 public:
  static constexpr int kFrameGroup = 9;
  static constexpr int kQuestionGroup = 11;
  static constexpr int kLevelRowGroup = 21;
  static constexpr const char* kBackgroundName = "BackgroundQuiz";
  static constexpr const char* kCurrentLevelSprite = "ARContainer";

  std::vector<eng::Ref<ui::Tween>> QuizTweens;
  eng::Ref<ui::UIButton> defaultRoundButton;
  int SaveLevelState = 0;
  ui::TweenCurve curve;
  ui::TweenCurve Originalcurve;
  std::vector<eng::Ref<ui::UISprite>> levelIndicator;
  eng::Ref<ui::TweenPosition> scoreContainer;
  eng::Ref<ui::TweenPosition> resetContainer;
  eng::Ref<LevelProgressor> levelProgressorController;
  std::vector<eng::Ref<eng::Collider>> quizColliders;
  std::string attention;

  void Awake() override;

  void OnQuiz();
  void OnStartQuiz();
  void OnCloseQuiz();
  void OnResetTweens();
  void OnLevel(int level);

 private:
  eng::Routine DelayedStart();
  void playIntro(bool forward);
  void playGroup(int group, float delay, std::optional<float> duration,
                 const ui::TweenCurve* shape);
  void rewind();
  void setBackgroundCollider(bool enabled);
};

}  // namespace arbook
