/*
 * Opens, starts and closes the quiz panel by playing groups of tweens collected from the objects
 * below it. Opening reads the stored level, shows the intro pages if that level is 0, and then
 * brings in the frame and question groups; the start button moves level 0 to 1 and asks the
 * progressor for the first question. Closing stores the level and plays the tweens backwards.
 * SaveLevelState is the shared state that decides whether the intro or the level row is shown, and
 * delays set on a tween stay there until something overwrites them.
 */
#include "quiz/QuizGameController.h"

#include <array>
#include <charconv>

#include "app/shared/LocalizationMaster.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/StoredSettings.h"
#include "platform/engine/Transform.h"
#include "platform/ui/TweenScale.h"
#include "quiz/LevelProgressor.h"

namespace arbook {

namespace {

// The intro pages: their group, and the delays coming in (opening) and going out (start button).
struct IntroPage {
  // Matched against the group number of the tweens, so it has to agree with the numbers set in the
  // scene.
  int group;
  float inDelay;
  float outDelay;
};
// The pages overlap: coming in, the first runs from 1.0 to 2.2 and the last from 3.5 to 4.7; going
// out, the last runs from 0.6 to 1.1.
constexpr std::array<IntroPage, 3> kIntroPages{
    {{10, 1.0f, 0.1f}, {12, 1.5f, 0.3f}, {13, 3.5f, 0.6f}}};
constexpr float kIntroInSeconds = 1.2f;
constexpr float kIntroOutSeconds = 0.5f;
constexpr float kQuestionDelayAfterIntro = 2.5f;
constexpr float kClosingDelay = 1.0f;
constexpr int kProgressorChild = 4;  // the progressor sits on the panel's fifth child

// Accepts a name only if all of it is a number: "3" gives 3, while "3b", "Level3", an empty name
// or a number too large for int give nullopt.
std::optional<int> levelNumberOf(const std::string& name) {
  int number = 0;
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  if (error != std::errc() || end != name.data() + name.size()) return std::nullopt;
  return number;
}

}  // namespace

void QuizGameController::Awake() {
  // Both lists are rebuilt from the objects below the panel, replacing whatever the scene stored
  // in these fields.
  QuizTweens.clear();
  for (ui::Tween* tween : ui::Tween::below(sceneObject())) QuizTweens.emplace_back(tween);
  quizColliders.clear();
  for (eng::Collider* collider : sceneObject().getComponentsInChildren<eng::Collider>(true))
    quizColliders.emplace_back(collider);
  eng::Transform& panel = transform();
  // A progressor assigned in the scene wins; the child lookup is only a fallback. It may still
  // find none, so users of the reference check it first.
  if (!levelProgressorController && panel.childCount() > kProgressorChild)
    levelProgressorController =
        panel.child(kProgressorChild).sceneObject().getComponent<LevelProgressor>();
  // Has to come after the tweens are collected, because OnLevel plays the level row from
  // QuizTweens.
  OnLevel(SaveLevelState);
  LocalizationMaster::SetText("attention");
  attention = LocalizationMaster::LocalizedText;
}

void QuizGameController::OnQuiz() {
  startRoutine(DelayedStart());
  // Only the presence of the key counts, not its value. A quiz already won goes to the win step
  // each time it is opened.
  if (eng::Settings::hasKey("Complete"))
    if (LevelProgressor* progressor = levelProgressorController.get()) progressor->OnWin();
  setBackgroundCollider(true);
}

// Reads the level again on each opening, so a change made to the setting since the last one is
// picked up before the indicators are drawn.
eng::Routine QuizGameController::DelayedStart() {
  SaveLevelState = static_cast<int>(eng::Settings::getInt("SaveState"));
  OnLevel(SaveLevelState);
  co_await eng::nextFrame();
  const bool notStarted = SaveLevelState == 0;
  if (notStarted) playIntro(true);
  playGroup(kFrameGroup, -1, std::nullopt, nullptr);
  // Passes 0 rather than a negative delay because rewind leaves its closing delay on the tweens it
  // touches, and that would hold back the next opening. After an intro, the questions wait 2.5
  // instead.
  playGroup(kQuestionGroup, notStarted ? kQuestionDelayAfterIntro : 0.0f, std::nullopt,
            &Originalcurve);
}

void QuizGameController::OnStartQuiz() {
  // Setting the level to 1 below closes this guard. It must also happen before OnLevel, which
  // returns at once while the level is under 1.
  if (SaveLevelState != 0) return;
  SaveLevelState = 1;
  eng::Settings::setInt("SaveState", 1);
  playIntro(false);
  OnLevel(1);
  // The first question, once: a second tap on the start button while it shrinks away must not
  // draw another question of the level.
  if (LevelProgressor* progressor = levelProgressorController.get()) progressor->OnProgress();
}

// Writes this object's copy of the level over the stored value, then undoes the opening: the round
// button works again, the tweens run back and the background collider goes off.
void QuizGameController::OnCloseQuiz() {
  eng::Settings::setInt("SaveState", SaveLevelState);
  if (ui::UIButton* button = defaultRoundButton.get()) button->setIsEnabled(true);
  rewind();
  setBackgroundCollider(false);
}

// Runs the tweens back without storing the level or touching the round button and the background
// collider.
void QuizGameController::OnResetTweens() {
  rewind();
}

// Marks the indicator whose object name equals the level. Until the quiz has been started, the
// score, the reset control and the level row are left as they are.
void QuizGameController::OnLevel(int level) {
  if (SaveLevelState < 1) return;
  if (ui::TweenPosition* score = scoreContainer.get()) score->playForward();
  if (ui::TweenPosition* reset = resetContainer.get()) reset->playForward();
  for (const eng::Ref<ui::UISprite>& ref : levelIndicator) {
    ui::UISprite* indicator = ref.get();
    if (!indicator) continue;
    eng::SceneObject& object = indicator->sceneObject();
    if (eng::SceneObject* parent = object.parentObject())
      if (auto* slide = parent->getComponent<ui::TweenPosition>()) slide->playForward();
    if (auto* pop = object.getComponent<ui::TweenScale>()) pop->playForward();
    // An empty optional equals no int, so an indicator without a numeric name is never current.
    // With level 2, the one named "2" turns white and gets the mark; the others turn black and
    // lose it.
    const bool current = levelNumberOf(object.name()) == level;
    if (object.transform().childCount() > 0)
      if (auto* mark = object.transform().child(0).sceneObject().getComponent<ui::UISprite>())
        mark->spriteName = current ? kCurrentLevelSprite : "";
    indicator->color = current ? eng::Color{1, 1, 1, 1} : eng::Color{0, 0, 0, 1};
  }
  playGroup(kLevelRowGroup, -1, std::nullopt, nullptr);
}

// Delay, duration and curve are set on every call, since the same tweens serve both directions and
// would otherwise keep the values of the previous one.
void QuizGameController::playIntro(bool forward) {
  for (const IntroPage& page : kIntroPages)
    for (const eng::Ref<ui::Tween>& ref : QuizTweens) {
      ui::Tween* tween = ref.get();
      if (!tween || tween->group() != page.group) continue;
      tween->setDelay(forward ? page.inDelay : page.outDelay);
      tween->setDuration(forward ? kIntroInSeconds : kIntroOutSeconds);
      tween->animationCurve = forward ? Originalcurve : curve;
      tween->play(forward);
    }
}

// Plays one group forward; a negative delay keeps the designed one.
void QuizGameController::playGroup(int group, float delay, std::optional<float> duration,
                                   const ui::TweenCurve* shape) {
  for (const eng::Ref<ui::Tween>& ref : QuizTweens) {
    ui::Tween* tween = ref.get();
    if (!tween || tween->group() != group) continue;
    // Zero is a real delay here and overwrites the old one; only negative values leave it alone.
    if (delay >= 0) tween->setDelay(delay);
    if (duration) tween->setDuration(*duration);
    if (shape) tween->animationCurve = *shape;
    tween->playForward();
  }
}

void QuizGameController::rewind() {
  for (const eng::Ref<ui::Tween>& ref : QuizTweens) {
    ui::Tween* tween = ref.get();
    if (!tween) continue;
    // These two groups are always played with a delay of -1, so overwriting theirs here would slow
    // every later opening.
    if (tween->group() != kFrameGroup && tween->group() != kLevelRowGroup)
      tween->setDelay(kClosingDelay);
    tween->playReverse();
  }
}

void QuizGameController::setBackgroundCollider(bool enabled) {
  // Colliders are matched by object name, so renaming the background object would leave it out;
  // the other colliders in the panel are not changed.
  for (const eng::Ref<eng::Collider>& ref : quizColliders)
    if (eng::Collider* collider = ref.get())
      if (collider->sceneObject().name() == kBackgroundName) collider->setEnabled(enabled);
}

REGISTER_COMPONENT(QuizGameController, field("QuizTweens", &QuizGameController::QuizTweens),
                   field("defaultRoundButton", &QuizGameController::defaultRoundButton),
                   field("SaveLevelState", &QuizGameController::SaveLevelState),
                   field("curve", &QuizGameController::curve),
                   field("Originalcurve", &QuizGameController::Originalcurve),
                   field("levelIndicator", &QuizGameController::levelIndicator),
                   field("scoreContainer", &QuizGameController::scoreContainer),
                   field("resetContainer", &QuizGameController::resetContainer),
                   field("levelProgressorController",
                         &QuizGameController::levelProgressorController),
                   field("quizColliders", &QuizGameController::quizColliders),
                   field("attention", &QuizGameController::attention),
                   handler("OnQuiz", &QuizGameController::OnQuiz),
                   handler("OnStartQuiz", &QuizGameController::OnStartQuiz),
                   handler("OnCloseQuiz", &QuizGameController::OnCloseQuiz),
                   handler("OnResetTweens", &QuizGameController::OnResetTweens),
                   handler("OnLevel", &QuizGameController::OnLevel))

}  // namespace arbook
