/*
 * Awake finds the fader, OnHome starts the fade, and its finish message calls GoHome.
 */
#include "app/ThanksController.h"

#include "app/shared/SceneFader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"

namespace arbook {

void ThanksController::Awake() {
  fader = alphaTweenTagged("Fader");
}

void ThanksController::OnHome() {
  // "GoHome" must match the handler registered below; without a fader it is sent at once.
  fadeThenSend(fader, /*forward=*/false, sceneObject(), "GoHome");
}

void ThanksController::GoHome() {
  eng::engine().loadSceneAsync("Root_Menu");
}

REGISTER_COMPONENT(ThanksController, field("fader", &ThanksController::fader),
                   handler("OnHome", &ThanksController::OnHome),
                   handler("GoHome", &ThanksController::GoHome));

}  // namespace arbook
