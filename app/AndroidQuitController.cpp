/*
 * Asks before quitting when the back key is pressed. Update() polls the key and shows the alert,
 * guard_ and isRunning hold back repeats, and the answer arrives as a button title through
 * alerts_. Awake() has to load the words first, since they serve both as button labels and as the
 * texts the answer is compared with.
 */
#include "app/AndroidQuitController.h"

#include "app/LocalizedWord.h"
#include "platform/dialogs/DialogSystem.h"
#include "platform/engine/Device.h"
#include "platform/engine/Registry.h"

namespace arbook {

void AndroidQuitController::Awake() {
  attention = localizedWord("attention");
  cancel = localizedWord("cancel");
  quit = localizedWord("quit");
  quitmessage = localizedWord("quitmessage");
}

void AndroidQuitController::OnEnable() {
  // The callback captures this component and must be removed in OnDisable(). Titles other than
  // these two are ignored.
  alerts_.listen([this](const std::string& title) {
    if (title == quit)
      OnQuit();
    else if (title == cancel)
      OnCancel();
  });
}

void AndroidQuitController::OnDisable() {
  alerts_.stop();
}

void AndroidQuitController::Update() {
  if (guard_.pass(*this, isRunning))
    eng::NativeDialogs::showAlert(attention, quitmessage, quit, cancel);
}

void AndroidQuitController::OnQuit() {
  // The guard is lifted before the quit request, so the key is not left blocked if the app keeps
  // running for a while.
  guard_.lift(*this, isRunning);
  eng::Application::quit();
}

void AndroidQuitController::OnCancel() {
  guard_.lift(*this, isRunning);
}

REGISTER_COMPONENT(AndroidQuitController, field("isRunning", &AndroidQuitController::isRunning),
                   handler("OnQuit", &AndroidQuitController::OnQuit),
                   handler("OnCancel", &AndroidQuitController::OnCancel));

}  // namespace arbook
