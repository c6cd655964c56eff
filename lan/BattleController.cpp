/*
 * Drives the battle panel with three routines: opening() brings in the creature buttons one by
 * one, openGameCheck() polls the server table, and closing() plays the tweens back.
 * OnStartBattlePanel starts the first two and keeps their handles, so that reopening or closing
 * the panel can stop them. OnBattle stores the parameters of the picked creature and brings in the
 * big button. Each poll rewires that button through setJoinMode, and its click goes to the server
 * menu, either to connect or to start a server.
 */
#include "lan/BattleController.h"

#include <array>

#include "app/shared/LocalizationMaster.h"
#include "battle/OrbUtility.h"
#include "lan/LANARServerMenu.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/StoredSettings.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

namespace arbook {
namespace {

// The order must match `characters`: OnBattle uses the index found here to pick the parameters
// there.
constexpr std::array<const char*, 3> kCreatureButtons = {"Green", "Black", "Yellow"};

void playAll(eng::ObjectRef object, bool forward) {
  if (eng::SceneObject* o = object.get())
    for (ui::Tween* t : ui::Tween::below(*o)) t->play(forward);
}

}  // namespace

// SetText leaves its result in the shared LocalizedText, so the first text has to be copied out
// before the second call replaces it. The fader and the tap sound are looked up only when the
// scene has not set them.
void BattleController::Awake() {
  LocalizationMaster::SetText("loading");
  loading = LocalizationMaster::LocalizedText;
  LocalizationMaster::SetText("activity");
  activity = LocalizationMaster::LocalizedText;
  if (!fader)
    if (eng::ObjectRef f = eng::findWithTag("Fader"); f)
      if (auto* tween = f->getComponent<ui::TweenAlpha>()) fader = *tween;
  if (!tapSound)
    if (auto* source = sceneObject().getComponent<eng::AudioSource>()) tapSound = *source;
}

// Matches part of the name, so every scene with "StickInsect" anywhere in its name counts.
bool BattleController::inBattleScene() const {
  return eng::engine().activeSceneName().find("StickInsect") != std::string::npos;
}

// A reference is kept without a search only if its root object is persistent. If the search finds
// nothing, the present reference stays, so the result is null only when there was none either.
LANARServerMenu* BattleController::serverMenu() {
  // The scene's own menu gives way to one that lives on from an earlier visit.
  if (!LServer || LServer->sceneObject().transform().root().sceneObject().persistent() == false)
    if (LANARServerMenu* menu = LANARServerMenu::find()) LServer = *menu;
  return LServer.get();
}

void BattleController::OnStartBattlePanel() {
  if (!inBattleScene()) return;
  if (eng::ObjectRef list = eng::findWithTag("ServerList"); list)
    if (auto* table = list->getComponent<ui::UITable>()) serverContent = *table;
  // Stops the routines of an earlier opening first; otherwise two polls would run side by side and
  // the buttons would be played twice.
  eng::engine().stopRoutine(opening_);
  eng::engine().stopRoutine(checking_);
  opening_ = startRoutine(opening());
  checking_ = startRoutine(openGameCheck());
}

// Enabling also sets the disabled colour to the enabled one, so when OnBattle later disables the
// button it keeps its look. The collider follows the same state as the button.
void BattleController::enableCreatureButton(ui::TweenScale& tween, bool enable) {
  eng::SceneObject& button = tween.sceneObject();
  if (auto* b = button.getComponent<ui::UIButton>()) {
    b->setIsEnabled(enable);
    if (enable) {
      b->defaultColor = enabledColor;
      b->disabledColor = enabledColor;
      b->updateColor(true);
    }
  }
  if (auto* box = button.getComponent<eng::BoxCollider>()) box->setEnabled(enable);
}

// With three buttons they appear 0.3, 0.6 and 0.9 s after the start. An empty slot still costs its
// 0.3 s.
eng::Routine BattleController::opening() {
  if (ui::TweenAlpha* black = blackTween.get()) black->playForward();
  for (eng::Ref<ui::TweenScale>& tween : battleButton) {
    co_await eng::waitSeconds(kButtonInterval);
    if (ui::TweenScale* t = tween.get()) {
      t->playForward();
      enableCreatureButton(*t, true);
    }
  }
}

// Disables the creature buttons before anything is stored, so one opening of the panel takes one
// pick. The name must equal both a button object's name and an entry of kCreatureButtons: "Black"
// is entry 1, so characters[1] is saved.
void BattleController::OnBattle(std::string character) {
  if (!inBattleScene()) return;
  eng::Settings::setString(kPreviousSceneKey, eng::engine().activeSceneName());
  for (eng::Ref<ui::TweenScale>& tween : battleButton)
    if (ui::TweenScale* t = tween.get()) enableCreatureButton(*t, false);
  for (eng::Ref<ui::TweenScale>& tween : battleButton) {
    ui::TweenScale* t = tween.get();
    if (!t || t->sceneObject().name() != character) continue;
    // Bounded by both sizes, so a `characters` list shorter than the names is not read past its
    // end.
    for (std::size_t i = 0; i < kCreatureButtons.size() && i < characters.size(); ++i) {
      if (character != kCreatureButtons[i]) continue;
      OrbUtilities::OrbUtility::SetCharacterParameterIntoPP(characters[i]);
      if (eng::AudioSource* tap = tapSound.get()) tap->play();
      eng::Log::info(characters[i].ToString());
    }
  }
  playAll(battleTween, true);
}

// Both routines end before closing() begins: a running opening() would go on showing buttons while
// they are being played back, and the poll would go on rewiring the big button.
void BattleController::OnCloseBattlePanel() {
  eng::engine().stopRoutine(checking_);
  eng::engine().stopRoutine(opening_);
  startRoutine(closing());
}

// The big button leaves first. The creature buttons follow at 0.5, 0.8 and 1.1 s; the first needs
// no interval of its own because kCloseDelay has just passed. The colours and the black layer go
// back right after the last one.
eng::Routine BattleController::closing() {
  playAll(battleTween, false);
  co_await eng::waitSeconds(kCloseDelay);
  for (std::size_t i = 0; i < battleButton.size(); ++i) {
    if (i > 0) co_await eng::waitSeconds(kButtonInterval);
    if (ui::TweenScale* t = battleButton[i].get()) t->playReverse();
  }
  for (eng::Ref<ui::TweenColor>& tween : colorButton)
    if (ui::TweenColor* t = tween.get()) t->playReverse();
  if (ui::TweenAlpha* black = blackTween.get()) black->playReverse();
}

// Has no exit of its own and runs until its handle is stopped. An empty or missing table leaves
// `join` false, which puts the big button in start mode.
eng::Routine BattleController::openGameCheck() {
  while (true) {
    co_await eng::waitSeconds(kCheckDelay);
    bool join = false;
    myList = 0;
    if (ui::UITable* table = serverContent.get())
      for (eng::Transform* row : table->getChildList()) {
        ++myList;
        const auto& below = row->children();
        // The label is looked for on the row's first child alone. A row without one counts as "",
        // which never equals kOpenGameName.
        const ui::UILabel* label =
            below.empty() ? nullptr : below.front()->sceneObject().getComponent<ui::UILabel>();
        currentText = label ? label->text : "";
        join = currentText == kOpenGameName;  // the last row decides
      }
    setJoinMode(join);
    co_await eng::waitSeconds(kCheckPause);
  }
}

// Runs on every poll, changed or not, so the click list is cleared before one handler is added;
// without that, ten polls would leave ten handlers and one press would run them all. The mode is
// stored before the button is checked, so joinMode() is right even without a button.
void BattleController::setJoinMode(bool join) {
  joinMode_ = join;
  eng::SceneObject* big = battleTween.get();
  if (!big) return;
  if (auto* button = big->getComponent<ui::UIButton>()) {
    button->onClick.clear();
    if (join)
      button->onClick.add([this] { GrabServerButtonClick(); });
    else
      button->onClick.add([this] { GrabLocalServerButtonClick(); });
  }
  const auto& below = big->transform().children();
  if (!below.empty())
    if (auto* sprite = below.front()->sceneObject().getComponent<ui::UISprite>())
      sprite->spriteName = join ? "JoinGame" : "StartGame";
}

// The menu is resolved at the moment of the press, so one that became available after the panel
// opened is still found.
void BattleController::GrabServerButtonClick() {
  if (LANARServerMenu* menu = serverMenu()) menu->ConnectToServer();
}

void BattleController::GrabLocalServerButtonClick() {
  if (LANARServerMenu* menu = serverMenu()) menu->StartLocalServer();
}

REGISTER_COMPONENT(
    BattleController, field("blackTween", &BattleController::blackTween),
    field("battleButton", &BattleController::battleButton),
    field("colorButton", &BattleController::colorButton),
    field("battleTween", &BattleController::battleTween),
    field("enabledColor", &BattleController::enabledColor),
    field("disabledColor", &BattleController::disabledColor),
    field("defaultColors", &BattleController::defaultColors),
    field("characters", &BattleController::characters),
    field("loading", &BattleController::loading), field("activity", &BattleController::activity),
    field("fader", &BattleController::fader),
    field("serverContent", &BattleController::serverContent),
    field("LServer", &BattleController::LServer), field("tapSound", &BattleController::tapSound),
    handler("OnStartBattlePanel", &BattleController::OnStartBattlePanel),
    handler("OnBattle", &BattleController::OnBattle),
    handler("OnCloseBattlePanel", &BattleController::OnCloseBattlePanel),
    handler("GrabServerButtonClick", &BattleController::GrabServerButtonClick),
    handler("GrabLocalServerButtonClick", &BattleController::GrabLocalServerButtonClick))

}  // namespace arbook
