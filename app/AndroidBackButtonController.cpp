/*
 * Turns the back key into a confirmation alert and the alert's answer into a return to the menu.
 * Update() polls the key through guard_, which uses isRunning to hold back repeats. The pressed
 * title comes back through alerts_, is compared with the localized words loaded in Awake(), and
 * leads to OnOK() or OnCancel().
 */
#include "app/AndroidBackButtonController.h"

#include "app/LocalizedWord.h"
#include "app/shared/SceneFader.h"
#include "platform/dialogs/DialogSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"

namespace arbook {

void AndroidBackButtonController::Awake() {
  fader = eng::findTagged("Fader");
  attention = localizedWord("attention");
  attentionmessage = localizedWord("attentionmessage");
  ok = localizedWord("ok");
  cancel = localizedWord("cancel");
  wait = localizedWord("wait");
}

void AndroidBackButtonController::OnEnable() {
  // The callback captures this component, so OnDisable() must end the subscription before the
  // component goes away.
  alerts_.listen([this](const std::string& title) { onAlertButton(title); });
}

void AndroidBackButtonController::OnDisable() {
  alerts_.stop();
}

void AndroidBackButtonController::Update() {
  // pass() starts the guard when it returns true, so a held key does not open an alert every
  // frame. The guard runs on real time and therefore ends even while the game is paused.
  if (guard_.pass(*this, isRunning))
    eng::NativeDialogs::showAlert(attention, attentionmessage, ok, cancel);
}

void AndroidBackButtonController::onAlertButton(const std::string& title) {
  // Buttons are told apart by their localized text alone; a title that matches neither word is
  // ignored.
  if (title == ok)
    OnOK();
  else if (title == cancel)
    OnCancel();
}

void AndroidBackButtonController::OnOK() {
  // Lifting the guard stops its timer and clears isRunning, so the key works again at once instead
  // of after the rest of the 0.4 seconds.
  guard_.lift(*this, isRunning);
  OnFade();
}

void AndroidBackButtonController::OnCancel() {
  guard_.lift(*this, isRunning);
}

void AndroidBackButtonController::OnFade() {
  eng::SceneObject* cover = fader.get();
  // Without a tagged object, a null tween is handed on. The message name must match the handler
  // registered below.
  fadeThenSend(cover ? cover->getComponent<ui::TweenAlpha>() : nullptr, /*forward=*/true,
               sceneObject(), "OnLoadScene");
}

void AndroidBackButtonController::OnLoadScene() {
  eng::engine().loadSceneAsync(kMenuScene);
}

REGISTER_COMPONENT(AndroidBackButtonController, field("fader", &AndroidBackButtonController::fader),
                   field("isRunning", &AndroidBackButtonController::isRunning),
                   handler("OnOK", &AndroidBackButtonController::OnOK),
                   handler("OnCancel", &AndroidBackButtonController::OnCancel),
                   handler("OnFade", &AndroidBackButtonController::OnFade),
                   handler("OnLoadScene", &AndroidBackButtonController::OnLoadScene));

}  // namespace arbook
