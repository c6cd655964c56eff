/*
 * Awake collects the tweens, camera, snapshot object and localized words that the button handlers
 * use later. Alert answers arrive through alerts_ as button titles and go to OnAlertButtonClicked,
 * which passes what it does not know to OnSharePageAlert. Going home is split in two: OnHome
 * starts the fade, and the fade's finish message calls GoHome. The stored key kSavedKey decides
 * whether closing the share page asks first.
 */
#include "app/SettingsController.h"

#include "app/LocalizedWord.h"
#include "app/shared/SceneFader.h"
#include "platform/dialogs/DialogSystem.h"
#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/StoredSettings.h"
#include "platform/engine/Time.h"
#include "snapshots/Snapshot.h"

namespace arbook {

namespace {

// The game controller is the battle's: it is found by its class name and reached by messages.
eng::ObjectRef findGameController() {
  // The first match wins; with no match the reference stays empty and abortMatch sends nothing.
  for (eng::Component* c : eng::findObjectsOfType<eng::Component>())
    if (c->className() == "GameController") return c->object();
  return {};
}

// Accepts null because the help tweens may be unset, as in the battle scene, where Awake does not
// look them up. The delay is set on every call, since the same tween is opened and closed with
// different delays.
void play(ui::Tween* tween, float delay, bool forward) {
  if (!tween) return;
  tween->setDelay(delay);
  tween->play(forward);
}

}  // namespace

void SettingsController::Awake() {
  // These lookups overwrite whatever the registered fields held before Awake.
  settingsBar = sceneObject().getComponentInChildren<ui::TweenPosition>(true);
  fader = alphaTweenTagged("Fader");
  UICamera_ = eng::onTagged<eng::Camera>("GUICamera");
  myImage = eng::findTagged("snapshot");
  if (eng::engine().activeSceneName() == kBattleScene) {
    gameController = findGameController();
  } else {
    helpTween = eng::onTagged<ui::TweenAlpha>("help");
    helpPosition = eng::onTagged<ui::TweenPosition>("helpContainer");
    helpScreenshotPosition = eng::onTagged<ui::TweenPosition>("helpContainerScreen");
  }
  background = eng::onTagged<ui::TweenPosition>("ShareBackground");
  currentCountry = eng::Settings::getString("CountryCode");
  // The localized words serve both as alert button titles and as the values that clicked titles
  // are compared with, so both sides must come from these same strings.
  for (auto [word, slot] : {std::pair{"saving", &saving},
                            {"activity", &activity},
                            {"wait", &wait},
                            {"ok", &ok},
                            {"cancel", &cancel},
                            {"attention", &attention},
                            {"dualmode", &dualmode},
                            {"error", &error},
                            {"dismiss", &dismiss},
                            {"yes", &yes},
                            {"no", &no},
                            {"nophoto", &nophoto}})
    *slot = localizedWord(word);
}

void SettingsController::OnEnable() {
  // The call is virtual, so a derived panel's override receives the titles. The listener captures
  // this, and OnDisable stops it so that a disabled panel gets no answers.
  alerts_.listen([this](const std::string& title) { OnAlertButtonClicked(title); });
  eng::Screen::setSleepTimeout(eng::SleepTimeout::NeverSleep);
}

void SettingsController::OnDisable() {
  alerts_.stop();
}

void SettingsController::Start() {
  OnStartHelp();
}

void SettingsController::OnInfo() {
  OnStartHelp();
}

void SettingsController::OnStartHelp() {
  // The delays stagger the opening: the overlay starts to fade in at 0.5, and its container moves
  // at 1.2.
  play(helpTween.get(), 0.5f, true);
  play(helpPosition.get(), 1.2f, true);
}

// Closes the screenshot page of the help; OnCloseHelpARLoader is the counterpart for the first
// page. Both fade the overlay out at once and move their container back slightly later.
void SettingsController::OnCloseHelp() {
  play(helpTween.get(), 0, false);
  play(helpScreenshotPosition.get(), 0.2f, false);
}

void SettingsController::OnCloseHelpARLoader() {
  play(helpTween.get(), 0, false);
  play(helpPosition.get(), 0.2f, false);
}

void SettingsController::OnStartScreenshotHelp() {
  // Tests that the key exists, not its value, so the 0 stored below is enough to mark the page as
  // shown. From the second call on, the help closes instead of turning to the screenshot page.
  if (eng::Settings::hasKey(kScreenshotHelpKey)) {
    play(helpTween.get(), 0, false);
    play(helpPosition.get(), 0.5f, false);
    return;
  }
  eng::Settings::setInt(kScreenshotHelpKey, 0);
  // Swaps the pages: the first moves out at once, the second comes in 0.5 later, while the overlay
  // stays up.
  play(helpPosition.get(), 0, false);
  play(helpScreenshotPosition.get(), 0.5f, true);
}

void SettingsController::OnGear(int value) {
  // Any nonzero value plays the bar forward and zero plays it back.
  if (ui::TweenPosition* bar = settingsBar.get()) bar->play(value != 0);
}

void SettingsController::OnHome() {
  // The direction comes from isReverse, so its default of false plays the fade backwards. If no
  // fader was found, GoHome is sent immediately.
  fadeThenSend(fader, /*forward=*/isReverse, sceneObject(), "GoHome");
}

void SettingsController::GoHome() {
  eng::engine().loadSceneAsync(MainMenu);
}

void SettingsController::OnReset() {
  // Loading the active scene by its own name starts it over.
  eng::engine().loadScene(eng::engine().activeSceneName());
}

void SettingsController::OnAlertButtonClicked(const std::string& buttonTitle) {
  // Tested in this order: ok, cancel, then the share page. The share page titles start with a
  // space, so they reach the last branch even where a localized word is the same.
  if (buttonTitle == ok) {
    YesPressed();
  } else if (buttonTitle == cancel) {
    eng::Log::info("Canceled");
  } else {
    OnSharePageAlert(buttonTitle);
  }
}

bool SettingsController::OnSharePageAlert(const std::string& buttonTitle) {
  if (buttonTitle == " " + yes) {
    YesPicture();
    if (ui::TweenAlpha* f = fader.get()) {
      f->eventReceiver = sceneObject().ref();
      f->callWhenFinished = "RemoveKey";
    }
    return true;
  }
  if (buttonTitle == " " + no) {
    eng::Log::info("no");
    return true;
  }
  return false;
}

void SettingsController::YesPressed() {
  // Time goes back to normal speed before the wait begins, so the delay does not run under a
  // paused clock.
  eng::Time::setTimeScale(1);
  startRoutine(closing());
}

eng::Routine SettingsController::closing() {
  // The match is left after the wait, not in the button's own call; abortMatch looks the
  // controller up again then, in case it has gone meanwhile.
  co_await eng::waitSeconds(kAbortDelay);
  abortMatch();
}

void SettingsController::abortMatch() {
  if (eng::SceneObject* controller = gameController.get()) controller->sendMessage("AbortMatch");
}

void SettingsController::OnApplicationQuit() {
  // Sends the message at once, without the delay that closing() adds.
  abortMatch();
}

void SettingsController::OnSnapshot() {
  // A new snapshot must not inherit the key of the previous one, or OnCloseSharePage would close
  // the page without asking.
  eng::Settings::deleteKey(kSavedKey);
  startRoutine(captureSnapshot(UICamera_, myImage, wait));
}

void SettingsController::OnDisk() {
  startRoutine(saveSnapshotToGallery(saving));
}

void SettingsController::OnCloseSharePage() {
  // With the key present the page slides away directly. Otherwise the alert asks, and its answer
  // comes back later through OnAlertButtonClicked, where " " + yes closes the page and " " + no
  // leaves it open.
  if (eng::Settings::hasKey(kSavedKey)) {
    YesPicture();
    return;
  }
  eng::NativeDialogs::showAlert(attention, nophoto, " " + yes, " " + no);
}

void SettingsController::RemoveKey() {
  eng::Settings::deleteKey(kSavedKey);
}

void SettingsController::YesPicture() {
  if (ui::TweenPosition* page = background.get()) page->playReverse();
}

// Handler names are part of the contract: "GoHome" and "RemoveKey" are also written as message
// strings above, so renaming one means changing both places.
REGISTER_COMPONENT(SettingsController, field("settingsBar", &SettingsController::settingsBar),
                   field("fader", &SettingsController::fader),
                   field("MainMenu", &SettingsController::MainMenu),
                   field("UICamera_", &SettingsController::UICamera_),
                   field("isReverse", &SettingsController::isReverse),
                   field("myImage", &SettingsController::myImage),
                   field("helpTween", &SettingsController::helpTween),
                   field("helpPosition", &SettingsController::helpPosition),
                   field("helpScreenshotPosition", &SettingsController::helpScreenshotPosition),
                   field("gameController", &SettingsController::gameController),
                   field("currentCountry", &SettingsController::currentCountry),
                   field("filename", &SettingsController::filename),
                   field("background", &SettingsController::background),
                   field("ok", &SettingsController::ok), field("yes", &SettingsController::yes),
                   field("no", &SettingsController::no),
                   handler("OnGear", &SettingsController::OnGear),
                   handler("OnHome", &SettingsController::OnHome),
                   handler("GoHome", &SettingsController::GoHome),
                   handler("OnReset", &SettingsController::OnReset),
                   handler("OnInfo", &SettingsController::OnInfo),
                   handler("OnStartHelp", &SettingsController::OnStartHelp),
                   handler("OnCloseHelp", &SettingsController::OnCloseHelp),
                   handler("OnCloseHelpARLoader", &SettingsController::OnCloseHelpARLoader),
                   handler("OnStartScreenshotHelp", &SettingsController::OnStartScreenshotHelp),
                   handler("YesPressed", &SettingsController::YesPressed),
                   handler("OnAlertButtonClicked", &SettingsController::OnAlertButtonClicked),
                   handler("OnSnapshot", &SettingsController::OnSnapshot),
                   handler("OnDisk", &SettingsController::OnDisk),
                   handler("OnCloseSharePage", &SettingsController::OnCloseSharePage),
                   handler("RemoveKey", &SettingsController::RemoveKey),
                   handler("YesPicture", &SettingsController::YesPicture));

}  // namespace arbook
