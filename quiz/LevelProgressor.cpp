/*
 * Runs a quiz level by level: it draws questions from a pool without repeats, judges the tapped
 * answer, counts the right ones and ends the level when the pool is empty. OnProgress starts the
 * routine that shows the next question or an end screen, and the answer routine calls OnProgress
 * again. SaveLevelState mirrors the stored "SaveState" setting, and the two have to be kept in
 * step because several steps read the setting again. Beside this, routines started in Awake look
 * for the certificate that fits language and country, which the button of the winning screen
 * opens.
 */
#include "quiz/LevelProgressor.h"

#include <fstream>
#include <optional>

#include "app/shared/LocalizationMaster.h"
#include "platform/docviewer/DocumentViewer.h"
#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/StoredSettings.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/ui/TweenColor.h"
#include "platform/web/WebRequest.h"
#include "quiz/QuestionPositionRandomizer.h"
#include "quiz/QuizGameController.h"
#include "quiz/QuizRandom.h"

namespace arbook {

namespace {

constexpr float kHideStepSeconds = 0.1f;  // between two answer slots hiding or showing
constexpr float kFeedbackSeconds = 1.2f;  // the tapped answer's colour stays this long
constexpr float kTintSeconds = 0.2f;      // the tint towards right or wrong
constexpr float kEndScreenDelay = 0.5f;   // the end-of-level title and button come in after it
constexpr float kTitleOutDelay = 0.1f;    // the title leaves after it when going on
constexpr float kClaimDelay = 0.5f;       // the claim button opens the certificate after it
constexpr int kPictureChild = 2;          // the picture of the end-of-level title and button
const std::string kVariousFolder = "Quiz/Various";
const std::string kCertificateCopy = "Instructions.pdf";

// Keys of the texts loaded in Awake; their order must match the list of members there, as the two
// are paired by index.
const std::vector<std::string> kWords = {"attention",    "reset",    "yes",      "no",
                                         "quizcomplete", "yesreset", "exitquiz", "yesexitquiz"};

std::vector<eng::Collider*> collidersBelow(eng::SceneObject* object) {
  if (!object) return {};
  return object->getComponentsInChildren<eng::Collider>(true);
}

void setColliders(eng::SceneObject* object, bool enabled) {
  for (eng::Collider* collider : collidersBelow(object)) collider->setEnabled(enabled);
}

// Gives null for a holder with fewer than three children, so callers test the result instead of
// relying on the layout.
ui::UITexture* pictureOf(eng::SceneObject* holder) {
  if (!holder || holder->transform().childCount() <= kPictureChild) return nullptr;
  return holder->transform().child(kPictureChild).sceneObject().getComponent<ui::UITexture>();
}

// Searches depth first: a child is tested before its own children, and those before its next
// sibling. With duplicate names the first in that order wins; the root itself is not tested.
eng::SceneObject* findBelow(eng::SceneObject& root, const std::string& name) {
  for (int i = 0; i < root.transform().childCount(); ++i) {
    eng::SceneObject& child = root.transform().child(i).sceneObject();
    if (child.name() == name) return &child;
    if (eng::SceneObject* found = findBelow(child, name)) return found;
  }
  return nullptr;
}

// Null when the tagged object is missing as well as when it lacks the component, so callers need
// one test only.
template <class T>
T* componentOnTagged(const char* tag) {
  eng::ObjectRef tagged = eng::findWithTag(tag);
  return tagged ? tagged->getComponent<T>() : nullptr;
}

}  // namespace

// One end-of-level screen: its feedback clip, title and button pictures and the button's handler.
struct LevelProgressor::EndScreen {
  std::optional<Clip> clip;
  const char* title;
  const char* button;
  void (LevelProgressor::*onClick)();
};

// Level 2, question 7 gives "Text/English/Default/Quiz/Level_02/Q7/Answer". The zero is fixed, so
// level 10 would give "Level_010". The folder is English whatever the language, because the key is
// compared with an object name and not with shown text.
std::string LevelProgressor::answerKeyPath(int level, int number) {
  return "Text/English/Default/Quiz/Level_0" + std::to_string(level) + "/Q" +
         std::to_string(number) + "/Answer";
}

// Goes from the most specific file to the most general. With "French" and "CA" the passes give
// "French/CA/Certificate.pdf", "French/Default/Certificate.pdf" and
// "English/Default/Certificate.pdf".
std::string LevelProgressor::certificatePath(int pass, const std::string& language,
                                             const std::string& country) {
  switch (pass) {
    case 1:
      return language + "/" + country + "/Certificate.pdf";
    case 2:
      return language + "/Default/Certificate.pdf";
    default:
      return "English/Default/Certificate.pdf";
  }
}

// ---- creation and activation ----

void LevelProgressor::Awake() {
  findParts();
  const std::vector<std::string*> texts = {&attention,    &reset,    &yes,      &no,
                                           &quizcomplete, &yesreset, &exitquiz, &yesexitquiz};
  for (std::size_t i = 0; i < kWords.size(); ++i) {
    // SetText leaves its result in the shared LocalizedText, so it has to be copied before the
    // next word overwrites it.
    LocalizationMaster::SetText(kWords[i]);
    *texts[i] = LocalizationMaster::LocalizedText;
  }
  // Must be set before the first language pass starts, which builds its path from it.
  CurrentCountry = eng::Settings::getString("CountryCode");
  maxValue = allQuestions();
  startRoutine(SetInstructionsLanguageFirstPass());
}

// Tagged objects are looked up once the whole scene is active (on first activation): on
// creation, objects built after this one are not active yet and cannot be found by tag.
void LevelProgressor::findTagged() {
  _exitPanel = eng::findWithTag("QuizExitContainer");
  _resetPanel = eng::findWithTag("QuizResetContainer");
  _resetPanel1 = eng::findWithTag("QuizResetContainer1");
  if (!zoom) zoom = componentOnTagged<ZoomPitch>("3DContainer");
  if (!hotSpot) hotSpot = componentOnTagged<HotSpotSelector>("3DInsectDisplay");
  if (!button01)
    if (eng::ObjectRef found = eng::find("Button_01")) button01 = found->getComponent<SetMode>();
  if (!button05)
    if (eng::ObjectRef found = eng::find("Button_05"))
      button05 = found->getComponent<ui::UIButton>();
  // Remembered so that closeQuiz can give the button this colour back.
  if (ui::UIButton* quizButton = button05.get()) button05Colour_ = quizButton->defaultColor;
  if (!ResetButton) ResetButton = componentOnTagged<ui::UIButton>("ResetButton");
}

void LevelProgressor::findParts() {
  if (tweenContainer) {
    // The lists are emptied before they are filled, so a second call does not enter a tween twice.
    tweens.clear();
    for (ui::Tween* tween : ui::Tween::below(*tweenContainer)) tweens.emplace_back(tween);
  }
  if (!answerSound) answerSound = getComponent<eng::AudioSource>();
  answersScale.clear();
  for (const eng::ObjectRef& slot : AnswerButtons)
    if (slot)
      if (auto* pop = slot->getComponent<ui::TweenScale>()) answersScale.emplace_back(pop);
  ContinueOrRetry.clear();
  if (eng::SceneObject* title = descendant("ContinueOrRetryTitle"))
    for (ui::TweenScale* tween : title->getComponents<ui::TweenScale>())
      ContinueOrRetry.emplace_back(tween);
  ContinueOrRetryButton.clear();
  if (eng::SceneObject* button = descendant("ContinueOrRetryButton"))
    for (ui::TweenScale* tween : button->getComponents<ui::TweenScale>())
      ContinueOrRetryButton.emplace_back(tween);
  QuizButton = getComponentInParent<QuizGameController>(true);
  // A controller that is already set is kept; otherwise the one found among the parents serves
  // both roles.
  if (!controller) controller = QuizButton;
  if (!questionsRandomizer)
    questionsRandomizer =
        tweenContainer ? tweenContainer->getComponentInParent<QuestionPositionRandomizer>(true)
                       : nullptr;
}

eng::SceneObject* LevelProgressor::descendant(const std::string& name) const {
  return findBelow(sceneObject(), name);
}

void LevelProgressor::Start() {
  // Comes first because closing and resetting the quiz need the panels and buttons found here.
  findTagged();
  // A stored level above 0 resumes with a question. Without one the quiz begins, unless "Complete"
  // exists, in which case neither is started.
  SaveLevelState = eng::Settings::getInt("SaveState");
  if (SaveLevelState > 0)
    OnProgress();
  else if (!eng::Settings::hasKey("Complete"))
    OnBegin();
}

void LevelProgressor::Update() {
  // Copies the exit button's state into isSaveEnabled on each update, so Save and the closing
  // steps decide by what the button held at the last update.
  if (TextExitButtonReplacer* button = SaveExitButton.get()) isSaveEnabled = button->isSaveButton;
}

// ---- levels and questions ----

void LevelProgressor::OnBegin() {
  // A stored level above kLevels means that the last level was passed, so no question tweens are
  // started; the level container still plays back.
  if (eng::Settings::getInt("SaveState") <= kLevels) {
    startRoutine(DelayBegin());
    setExitForm(false);
  }
  if (ui::Tween* level = levelContainer.get()) level->playReverse();
}

eng::Routine LevelProgressor::DelayBegin() {
  restartQuestionTweens();
  SaveLevelState = eng::Settings::getInt("SaveState");
  co_await eng::nextFrame();
}

void LevelProgressor::OnProgress() {
  // Done before the routine starts, since showQuestion reads the names of the answer pictures'
  // objects to choose their textures.
  if (QuestionPositionRandomizer* randomizer = questionsRandomizer.get()) randomizer->MixNames();
  if (eng::Settings::getInt("SaveState") <= kLevels) startRoutine(DelayProgress());
  if (ui::TweenScale* score = scoreTween()) score->resetToBeginning();
  if (ui::Tween* level = levelContainer.get()) level->playReverse();
}

eng::Routine LevelProgressor::DelayProgress() {
  // The frame's delay lets the caller finish first. OnContinuePressed relies on this: it sets
  // rightAnswerProgress to 0 only after calling OnProgress.
  co_await eng::nextFrame();
  // An empty pool means that the level's last question has been answered, so this step ends the
  // level instead of showing a question.
  if (maxValue.empty()) {
    // Only a count of exactly kQuestions passes the level. Any other count leads to OnRetry and
    // leaves the stored level as it was.
    if (rightAnswerProgress == kQuestions) {
      // Raised and stored before the end screen appears, so the passed level is kept even if the
      // player leaves from there. Passing level kLevels gives kLevels + 1, which selects OnWin
      // here and keeps OnProgress from starting further questions.
      ++SaveLevelState;
      eng::Settings::setInt("SaveState", SaveLevelState);
      if (SaveLevelState > kLevels)
        OnWin();
      else
        OnContinue();
    } else {
      OnRetry();
    }
    co_return;
  }
  restartQuestionTweens();
  setExitForm(false);
  SaveLevelState = eng::Settings::getInt("SaveState");
  // Drawing and erasing keeps a question from coming twice in a level: from the pool 1, 2, 3 the
  // index 1 shows question 2 and leaves 1, 3. The pool is known not to be empty here.
  const int index = QuizRandom::Range(static_cast<int>(maxValue.size()));
  randomNumber = maxValue[index];
  maxValue.erase(maxValue.begin() + index);
  showQuestion();
}

void LevelProgressor::showQuestion() {
  const int level = resourceLevel();
  LocalizationMaster::SetTextureQuiz(level, randomNumber, "Question");
  // Without a localized texture the previous picture stays; the icon below is set in any case.
  if (ui::UITexture* question = currentText.get())
    if (LocalizationMaster::LocalizedTexture)
      question->setTexture(LocalizationMaster::LocalizedTexture);
  LocalizationMaster::SetIcon(level, randomNumber);
  if (ui::UITexture* questionIcon = icon.get())
    questionIcon->setTexture(LocalizationMaster::LocalizedTexture);
  for (const eng::ObjectRef& slot : AnswerButtons) {
    ui::UITexture* picture = slot ? slot->getComponentInChildren<ui::UITexture>(true) : nullptr;
    if (!picture) continue;
    // The object's name selects the answer's texture, so renaming a picture object changes what
    // its slot shows.
    LocalizationMaster::SetTextureQuiz(level, randomNumber, picture->sceneObject().name());
    if (LocalizationMaster::LocalizedTexture)
      picture->setTexture(LocalizationMaster::LocalizedTexture);
  }
}

void LevelProgressor::restartQuestionTweens() {
  for (const eng::Ref<ui::Tween>& ref : tweens)
    if (ui::Tween* tween = ref.get()) {
      // Back to the start before playing, so the entrance runs anew for the next question.
      tween->resetToBeginning();
      tween->playForward();
    }
}

// ---- answering ----

void LevelProgressor::OnTapAnswer(eng::ObjectRef sender) {
  if (SaveLevelState != 0)
    answerAsset =
        eng::Resources::load<eng::TextAsset>(answerKeyPath(resourceLevel(), randomNumber));
  // Without a key the tap is logged and dropped before any collider is switched off, so the player
  // can tap again.
  if (!answerAsset) {
    eng::Log::error("No answer key at " + answerKeyPath(resourceLevel(), randomNumber));
    return;
  }
  startRoutine(DelayTapAnswer(std::move(sender)));
}

// Runs one answer from tap to next question: lock touches, colour the answer, hide the slots,
// count, wait, call OnProgress and show the slots again. The scene can change during its waits, so
// it holds references that it tests again before use.
eng::Routine LevelProgressor::DelayTapAnswer(eng::ObjectRef sender) {
  // Cleared here so that only an end screen shown during this run can stop the slots from coming
  // back.
  isStopped = false;
  if (!sender) co_return;
  // Settled now, because OnProgress mixes the names and moves to another question before this
  // routine ends.
  const bool right = answerAsset && sender->name() == answerAsset->text;
  eng::SceneObject* slot = sender->parentObject();
  // The area is two levels above the tapped object and holds the slots; without it the collider
  // and slot steps find nothing to do.
  eng::ObjectRef area =
      slot && slot->parentObject() ? slot->parentObject()->ref() : eng::ObjectRef();
  // Blocks a second tap, which would start another run of this routine and could count the same
  // question twice.
  setColliders(area.get(), false);
  setResetCollider(false);

  playClip(right ? kRightClip : kWrongClip);
  // The colour list is read as neutral, right, wrong. White stands in for an empty list, and a
  // list too short for the tint leaves the answer neutral.
  const eng::Color neutral = colors.empty() ? eng::Color{1, 1, 1, 1} : colors[0];
  const std::size_t tint = right ? 1 : 2;
  ui::TweenColor::begin(*sender, 0, neutral);
  if (tint < colors.size()) ui::TweenColor::begin(*sender, kTintSeconds, colors[tint]);

  std::vector<eng::Ref<ui::TweenScale>> slots;
  if (area)
    for (ui::TweenScale* pop : ui::Tween::below<ui::TweenScale>(*area)) slots.emplace_back(pop);
  // The slots go one after another. With four of them this takes 4 * 0.1 = 0.4 s, and with the 1.2
  // s of feedback the next question is asked for after about 1.6 s.
  for (const eng::Ref<ui::TweenScale>& pop : slots) {
    if (pop) pop->playReverse();
    co_await eng::waitSeconds(kHideStepSeconds);
  }

  if (right) {
    // Has to happen before OnProgress, whose routine compares this count with kQuestions when the
    // pool is empty.
    ++rightAnswerProgress;
    if (ui::TweenScale* score = scoreTween()) score->playForward();
    setScore(ProgressScore, std::to_string(rightAnswerProgress));
  }
  co_await eng::waitSeconds(kFeedbackSeconds);

  // The tapped object may have gone during the waits; its parent and colour are used below.
  if (!sender) co_return;
  // The tapped slot takes touches again: its collider sits on the tap target or on the slot.
  for (eng::SceneObject* tapped : {sender.get(), sender->parentObject()})
    if (auto* collider = tapped ? tapped->getComponent<eng::Collider>() : nullptr)
      collider->setEnabled(true);
  ui::TweenColor::begin(*sender, 0, neutral);
  // The next question, or the end of the level, is set up a frame later while this routine goes on
  // to show the slots.
  OnProgress();

  for (const eng::Ref<ui::TweenScale>& pop : slots) {
    if (pop) pop->playForward();
    co_await eng::waitSeconds(kHideStepSeconds);
    // If that was the last question, showEndScreen has set isStopped by now, and the remaining
    // slots stay hidden behind the end screen.
    if (isStopped) break;
  }
  // Reached after the break too, so touches return whether a question or an end screen follows.
  setColliders(area.get(), true);
  setResetCollider(true);
}

// ---- end of a level ----

void LevelProgressor::showEndScreen(const EndScreen& screen) {
  // Stops the loop in DelayTapAnswer that may still be bringing answer slots back, before they are
  // played in reverse here.
  isStopped = true;
  // No clip is a valid choice: a repeated win stays silent.
  if (screen.clip) playClip(*screen.clip);
  for (const eng::Ref<ui::Tween>& ref : tweens)
    if (ui::Tween* tween = ref.get()) tween->playReverse();
  for (const eng::Ref<ui::TweenScale>& ref : answersScale)
    if (ui::TweenScale* tween = ref.get()) tween->playReverse();

  // Title and button may carry several scale tweens. The picture is set again for each of them,
  // which changes nothing, but with no tween at all it is not set.
  for (const eng::Ref<ui::TweenScale>& ref : ContinueOrRetry) {
    ui::TweenScale* tween = ref.get();
    if (!tween) continue;
    tween->setDelay(kEndScreenDelay);
    LocalizationMaster::SetTexture(screen.title, kVariousFolder);
    if (ui::UITexture* picture = pictureOf(descendant("ContinueOrRetryTitle")))
      picture->setTexture(LocalizationMaster::LocalizedTexture);
    tween->playForward();
  }
  for (const eng::Ref<ui::TweenScale>& ref : ContinueOrRetryButton) {
    ui::TweenScale* tween = ref.get();
    if (!tween) continue;
    tween->setDelay(kEndScreenDelay);
    LocalizationMaster::SetTexture(screen.button, kVariousFolder);
    eng::SceneObject* button = descendant("ContinueOrRetryButton");
    if (ui::UITexture* picture = pictureOf(button))
      picture->setTexture(LocalizationMaster::LocalizedTexture);
    if (auto* clickable = button ? button->getComponent<ui::UIButton>() : nullptr) {
      // The handler can outlive this component, so it holds a reference that it tests on the click
      // instead of a bare pointer.
      eng::Ref<LevelProgressor> self(this);
      // Copied out because the screen passed in is a temporary that is gone when the button is
      // clicked.
      auto onClick = screen.onClick;
      clickable->onClick.set([self, onClick] {
        if (LevelProgressor* progressor = self.get()) (progressor->*onClick)();
      });
    }
    tween->playForward();
  }
}

void LevelProgressor::OnContinue() {
  showEndScreen({kLevelEndedClip, "WellDone", "Continue", &LevelProgressor::OnContinuePressed});
  // The only call here that asks for the saving form of the exit button: after a passed level
  // there is progress to store.
  setExitForm(true);
}

void LevelProgressor::OnRetry() {
  setExitForm(false);
  showEndScreen({kLevelEndedClip, "NotGood", "TryAgain", &LevelProgressor::OnRetryPressed});
}

void LevelProgressor::OnWin() {
  // Read before "Complete" is set below, otherwise no win would count as the first. Only the key's
  // presence is tested in this code, so its value 0 carries no meaning.
  const bool firstWin = !eng::Settings::hasKey("Complete");
  showEndScreen({firstWin ? std::optional<Clip>(kWonClip) : std::nullopt, "AllLevels", "Claim",
                 &LevelProgressor::OnWinPressed});
  if (ui::Tween* level = levelContainer.get()) level->playForward();
  eng::Settings::setInt("Complete", 0);
  setExitForm(false);
  const std::string all = std::to_string(kLevels * kQuestions);
  setScore(ProgressScore, all);
  setScore(TotalScore, all);
}

void LevelProgressor::OnContinuePressed() {
  for (const eng::Ref<ui::TweenScale>& ref : ContinueOrRetry)
    if (ui::TweenScale* tween = ref.get()) {
      tween->setDelay(kTitleOutDelay);
      tween->playReverse();
    }
  // Refilled before OnProgress, whose routine would take an empty pool for the end of another
  // level.
  maxValue = allQuestions();
  for (const eng::Ref<ui::TweenScale>& ref : ContinueOrRetryButton)
    if (ui::TweenScale* tween = ref.get()) {
      tween->setDelay(0);
      tween->playReverse();
    }
  OnProgress();
  // Safe after OnProgress only because its routine waits a frame and finds a filled pool, so it
  // does not compare the old count.
  rightAnswerProgress = 0;
  if (QuizGameController* panel = controller.get()) panel->OnLevel(SaveLevelState);
  setScore(ProgressScore, "0");
}

void LevelProgressor::OnWinPressed() {
  startRoutine(OpenInstructions());
}

// ---- certificate ----

eng::Routine LevelProgressor::OpenInstructions() {
  co_await eng::waitSeconds(kClaimDelay);
  co_await OpenCertificateRoutine();
}

eng::Routine LevelProgressor::OpenCertificateRoutine() {
  // Stays empty until a language pass has succeeded, so a claim before that, or after three failed
  // passes, only logs.
  if (localizedInstructions.empty()) {
    eng::Log::error("No certificate to open");
    co_return;
  }
  eng::WebRequest request = eng::WebRequest::get(localizedInstructions);
  co_await request;
  if (!request.error().empty()) {
    eng::Log::error(request.error());
    co_return;
  }
  const std::filesystem::path file = eng::Application::persistentDataPath() / kCertificateCopy;
  // The span does not own the bytes; the request has to stay alive until they are written.
  std::span<const std::byte> bytes = request.bytes();
  {
    // The viewer is given a path, so the data is copied to a file, replacing an earlier copy. The
    // inner block closes the stream before the viewer opens the file.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      eng::Log::error("Could not write the certificate to " + file.string());
      co_return;
    }
  }
  LoadCertificate(file.string());
}

void LevelProgressor::LoadCertificate(const std::string& path) {
  eng::DocumentViewer::OpenContent(path);
}

eng::Routine LevelProgressor::SetInstructionsLanguageFirstPass() {
  return languagePass(1);
}

eng::Routine LevelProgressor::SetInstructionsLanguageSecondPass() {
  return languagePass(2);
}

eng::Routine LevelProgressor::SetInstructionsLanguageThirdPass() {
  return languagePass(3);
}

// One language pass: a found certificate is the one to open; otherwise the next pass tries a
// more general one, and the last (English) pass logs why it failed.
eng::Routine LevelProgressor::languagePass(int pass) {
  const std::string location = eng::WebRequest::packagedAssetUrl(
      certificatePath(pass, LocalizationMaster::language(), CurrentCountry));
  // Records the English fallback's address whether or not it can be loaded.
  if (pass == 3) instructionsPath = location;
  eng::WebRequest request = eng::WebRequest::get(location);
  co_await request;
  // The whole file is fetched just to learn whether it exists; only its address is kept, and
  // opening the certificate fetches it again. Failures of the first two passes are expected and
  // not logged.
  if (request.error().empty())
    localizedInstructions = location;
  else if (pass == 1)
    startRoutine(SetInstructionsLanguageSecondPass());
  else if (pass == 2)
    startRoutine(SetInstructionsLanguageThirdPass());
  else
    eng::Log::error(request.error());
}

// ---- leaving, resetting ----

void LevelProgressor::closeQuiz() {
  // The panel closes first and stores its own level, so a caller that wants SaveLevelState kept
  // must store it after this method.
  if (QuizGameController* panel = QuizButton.get()) panel->OnCloseQuiz();
  if (ZoomPitch* camera = zoom.get()) camera->DisableZoom();
  if (HotSpotSelector* spots = hotSpot.get()) spots->OnHideHotSpots();
  if (SetMode* normal = button01.get()) normal->SwitchtMode();
  if (ui::UIButton* quizButton = button05.get()) quizButton->setDefaultColor(button05Colour_);
}

// The panel's closing stores its own copy of the level; a level passed since it opened is
// stored again over it.
void LevelProgressor::storeOwnLevelAfterClosing() {
  // Levels 0 and 1 are left as the panel stored them, as no level has been passed yet.
  if (SaveLevelState < 2) return;
  eng::Settings::setInt("SaveState", SaveLevelState);
  // In the saving form the passed level's end screen is still up; this clears it and prepares the
  // next level.
  if (isSaveEnabled) OnContinuePressed();
}

void LevelProgressor::Save() {
  if (!isSaveEnabled) {
    // Closes without asking only when nothing would be lost. No right answers at level 0
    // qualifies, but no right answers at level 1 does not and brings up the exit panel, as do
    // three right answers in an unfinished level.
    const bool untouched = rightAnswerProgress == 0 && SaveLevelState == 0;
    // Holds after a win, because OnWin leaves the count of right answers at kQuestions.
    const bool justPassed = rightAnswerProgress == kQuestions && SaveLevelState >= 2;
    if (untouched || justPassed) {
      closeQuiz();
      // A won quiz closes in this form: keep its level over the panel's older copy.
      if (justPassed) eng::Settings::setInt("SaveState", SaveLevelState);
    } else {
      fadeIn(_exitPanel);
    }
    return;
  }
  closeQuiz();
  storeOwnLevelAfterClosing();
}

void LevelProgressor::YesExitPressed() {
  closeQuiz();
  storeOwnLevelAfterClosing();
}

void LevelProgressor::OnReset() {
  setExitForm(false);
  // A completed quiz has a confirmation panel of its own; nothing is deleted until the player
  // confirms.
  fadeIn(eng::Settings::hasKey("Complete") ? _resetPanel1 : _resetPanel);
}

void LevelProgressor::YesPressed() {
  // The stored keys go before the panel is called, because OnBegin and the question routines read
  // "SaveState" again and would bring the old level back.
  eng::Settings::deleteKey("Complete");
  eng::Settings::deleteKey("SaveState");
  setScore(ProgressScore, "0");
  setScore(TotalScore, std::to_string(kQuestions));
  SaveLevelState = 0;
  if (QuizGameController* panel = controller.get()) panel->OnLevel(0);
  rightAnswerProgress = 0;
  if (QuizGameController* panel = QuizButton.get()) {
    panel->OnResetTweens();
    panel->OnQuiz();
  }
  // A level left half way has a partly used pool, so the restart needs a full one.
  maxValue = allQuestions();
}

void LevelProgressor::OnResetButtonClicked(std::string buttonTitle) {
  // Buttons are told apart by their localized titles. If yes is "Yes", the title must be "Yes"
  // followed by two blanks to reset; the plain word matches only if yesreset has the same text.
  if (buttonTitle == yes + "  " || buttonTitle == yesreset) {
    YesPressed();
  } else if (buttonTitle == yesexitquiz) {
    closeQuiz();
    // The same threshold as in storeOwnLevelAfterClosing, and again after closeQuiz so that this
    // level replaces the panel's copy.
    if (SaveLevelState > 1) {
      eng::Settings::setInt("SaveState", SaveLevelState);
      if (isSaveEnabled) OnContinuePressed();
    }
  }
  // "no" followed by two blanks, and any other title, changes nothing.
}

// ---- small helpers ----

void LevelProgressor::setExitForm(bool canSave) {
  if (TextExitButtonReplacer* button = SaveExitButton.get()) button->SetTexture(canSave);
}

void LevelProgressor::playClip(Clip clip) {
  eng::AudioSource* source = answerSound.get();
  const auto index = static_cast<std::size_t>(clip);
  // The enum value is the index into answerFeedback, so the list's order must follow the enum. A
  // missing source, a short list or an empty entry gives silence.
  if (!source || index >= answerFeedback.size() || !answerFeedback[index]) return;
  source->setClip(answerFeedback[index]);
  source->setLoop(false);
  source->play();
}

// Fades a confirmation panel in: its alpha tween, and any other tween on it (a panel faded out
// still takes touches, so its layout may also shrink it away).
void LevelProgressor::fadeIn(const eng::ObjectRef& panel) {
  if (!panel) return;
  for (ui::Tween* tween : panel->getComponents<ui::Tween>()) tween->playForward();
}

void LevelProgressor::setScore(const eng::Ref<ui::UILabel>& label, const std::string& text) {
  if (ui::UILabel* shown = label.get()) shown->setText(text);
}

void LevelProgressor::setResetCollider(bool enabled) {
  if (ui::UIButton* button = ResetButton.get())
    if (auto* collider = button->getComponent<eng::Collider>()) collider->setEnabled(enabled);
}

// The tween sits on the same object as the progress label, so without the label there is none to
// play.
ui::TweenScale* LevelProgressor::scoreTween() const {
  ui::UILabel* label = ProgressScore.get();
  return label ? label->getComponent<ui::TweenScale>() : nullptr;
}

// Pairs names with members by hand, so a new field or handler needs an entry of its own. The tween
// lists, QuizButton and the confirmation panels are not listed, as findParts and findTagged look
// them up at run time.
REGISTER_COMPONENT(
    LevelProgressor, field("SaveLevelState", &LevelProgressor::SaveLevelState),
    field("maxValue", &LevelProgressor::maxValue),
    field("randomNumber", &LevelProgressor::randomNumber),
    field("rightAnswerProgress", &LevelProgressor::rightAnswerProgress),
    field("isStopped", &LevelProgressor::isStopped),
    field("isSaveEnabled", &LevelProgressor::isSaveEnabled),
    field("firstLevel", &LevelProgressor::firstLevel),
    field("currentText", &LevelProgressor::currentText), field("icon", &LevelProgressor::icon),
    field("AnswerButtons", &LevelProgressor::AnswerButtons),
    field("colors", &LevelProgressor::colors), field("answerSound", &LevelProgressor::answerSound),
    field("answerFeedback", &LevelProgressor::answerFeedback),
    field("tweenContainer", &LevelProgressor::tweenContainer),
    field("ProgressScore", &LevelProgressor::ProgressScore),
    field("TotalScore", &LevelProgressor::TotalScore),
    field("levelContainer", &LevelProgressor::levelContainer),
    field("controller", &LevelProgressor::controller),
    field("questionsRandomizer", &LevelProgressor::questionsRandomizer),
    field("SaveExitButton", &LevelProgressor::SaveExitButton),
    field("ResetButton", &LevelProgressor::ResetButton), field("zoom", &LevelProgressor::zoom),
    field("hotSpot", &LevelProgressor::hotSpot), field("button01", &LevelProgressor::button01),
    field("button05", &LevelProgressor::button05),
    field("CurrentCountry", &LevelProgressor::CurrentCountry),
    field("localizedInstructions", &LevelProgressor::localizedInstructions),
    field("instructionsPath", &LevelProgressor::instructionsPath),
    handler("OnTapAnswer", &LevelProgressor::OnTapAnswer), handler("Save", &LevelProgressor::Save),
    handler("OnReset", &LevelProgressor::OnReset),
    handler("YesExitPressed", &LevelProgressor::YesExitPressed),
    handler("YesPressed", &LevelProgressor::YesPressed),
    handler("YesResetPressed", &LevelProgressor::YesResetPressed),
    handler("OnResetButtonClicked", &LevelProgressor::OnResetButtonClicked),
    handler("OnContinuePressed", &LevelProgressor::OnContinuePressed),
    handler("OnRetryPressed", &LevelProgressor::OnRetryPressed),
    handler("OnWinPressed", &LevelProgressor::OnWinPressed),
    handler("OnBegin", &LevelProgressor::OnBegin),
    handler("OnProgress", &LevelProgressor::OnProgress),
    handler("OnContinue", &LevelProgressor::OnContinue),
    handler("OnRetry", &LevelProgressor::OnRetry), handler("OnWin", &LevelProgressor::OnWin))

}  // namespace arbook
