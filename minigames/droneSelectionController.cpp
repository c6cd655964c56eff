/*
 * Drives the drone menu's ways out. Choosing a drone stores its number and loads the game scene at
 * once, while OnLoad and OnLoadBack remember a scene name and go through OnFade, whose end calls
 * OnLoadScene. The name must therefore be set before the fade starts.
 */
#include "minigames/droneSelectionController.h"

#include <charconv>

#include "app/shared/LocalizationMaster.h"
#include "minigames/droneEnabler.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/StoredSettings.h"

namespace arbook {
namespace {

// The drone's number as an integer; 0 (the first drone) for a text that is none.
int droneNumber(const std::string& text) {
  int number = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole text must be a number: "2" gives 2, but "2a" stops at the "a" and gives 0, as do an
  // empty text, a leading space and a value too large for an int.
  if (error != std::errc() || end != text.data() + text.size()) {
    eng::Log::warning("Drone Number: \"" + text + "\" is no number; the first drone is taken");
    return 0;
  }
  return number;
}

}  // namespace

// The fader is looked up once the whole scene is active.
void droneSelectionController::Start() {
  if (!fader)
    if (eng::ObjectRef holder = eng::findWithTag("fader"))
      fader = holder->getComponent<ui::TweenAlpha>();
  std::string country = eng::Settings::getString("CountryCode");
  // Without a stored country code the text for "GB" is taken.
  activityText = LocalizationMaster::textFor("activity", LocalizationMaster::language(),
                                             country.empty() ? "GB" : country);
}

void droneSelectionController::OnDroneSelection(std::string currentDrone) {
  // The number is stored before the load begins, because droneEnabler reads this key when it wakes
  // in a scene.
  eng::Settings::setInt(kDroneKey, droneNumber(currentDrone));
  eng::Log::info("Drone Number: " + currentDrone + " Selected");
  eng::engine().loadSceneAsync(kDronesGameScene);
}

void droneSelectionController::OnLoad(std::string value) {
  if (flare) flare->stop();
  OnLoadBack(std::move(value));
}

void droneSelectionController::OnLoadBack(std::string value) {
  sceneToLoad = std::move(value);
  OnFade();
}

// Fades out; the end of the fade loads the remembered scene.
void droneSelectionController::OnFade() {
  // Without a fader no finish event would ever come, so the scene loads directly.
  if (!fader) {
    OnLoadScene();
    return;
  }
  // The callback holds a reference it can test, not a bare `this`, since the component may be gone
  // when the fade ends.
  eng::Ref<droneSelectionController> self(this);
  fader->addOnFinished(
      [self] {
        if (self) self->OnLoadScene();
      },
      true);
  fader->playReverse();
}

void droneSelectionController::OnLoadScene() {
  // With no scene remembered the call does nothing.
  if (!sceneToLoad.empty()) eng::engine().loadScene(sceneToLoad);
}

REGISTER_COMPONENT(droneSelectionController, field("flare", &droneSelectionController::flare),
                   field("fader", &droneSelectionController::fader),
                   field("sceneToLoad", &droneSelectionController::sceneToLoad),
                   field("activityText", &droneSelectionController::activityText),
                   handler("OnDroneSelection", &droneSelectionController::OnDroneSelection),
                   handler("OnLoad", &droneSelectionController::OnLoad),
                   handler("OnLoadBack", &droneSelectionController::OnLoadBack),
                   handler("OnFade", &droneSelectionController::OnFade),
                   handler("OnLoadScene", &droneSelectionController::OnLoadScene))

}  // namespace arbook
