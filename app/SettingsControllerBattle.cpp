/*
 * Reuses the base panel's lookups and share page, but replaces the help, the country and the
 * meaning of the alert answers.
 */
#include "app/SettingsControllerBattle.h"

#include "platform/dialogs/DialogSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace arbook {

void SettingsControllerBattle::Awake() {
  // The base runs first because it fills the fields that are replaced or cleared below.
  SettingsController::Awake();
  // Searches whatever the scene is called, unlike the base; with several matches the last one
  // wins.
  for (eng::Component* c : eng::findObjectsOfType<eng::Component>(true))
    if (c->className() == "GameController") gameController = c->object();
  // Empty references turn the inherited help handlers into no-ops.
  helpTween = {};
  helpPosition = {};
  helpScreenshotPosition = {};
  currentCountry.clear();
}

void SettingsControllerBattle::StopGame() {
  eng::NativeDialogs::showAlert(attention, dualmode, yes, no);
}

void SettingsControllerBattle::OnAlertButtonClicked(const std::string& buttonTitle) {
  // Plain yes leaves the match, while " " + yes falls through to the share page.
  if (buttonTitle == yes) {
    eng::Time::setTimeScale(1);
    startRoutine(leaving());
  } else if (buttonTitle == no) {
    eng::Log::info("Canceled");
  } else {
    OnSharePageAlert(buttonTitle);
  }
}

eng::Routine SettingsControllerBattle::leaving() {
  co_await eng::waitSeconds(kLeaveDelay);
  if (eng::SceneObject* controller = gameController.get()) controller->sendMessage("AbortMatch");
}

REGISTER_COMPONENT_DERIVED(SettingsControllerBattle, SettingsController,
                           handler("StopGame", &SettingsControllerBattle::StopGame))

}  // namespace arbook
