/*
 * Gives the two menu buttons their localized sprites and changes scenes behind a fade. OnLoad and
 * OnLoadBack store the target in sceneName and start the fade, which is told to send OnLoadScene
 * to this object; that handler loads the stored scene.
 */
#include "builder/MainMenuCustomizationController.h"

#include "app/shared/LocalizedSprite.h"
#include "app/shared/SceneFader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/engine/StoredSettings.h"

namespace arbook {

void MainMenuCustomizationController::Awake() {
  fader = alphaTweenTagged("fader");
}

void MainMenuCustomizationController::Start() {
  localizeSprite(buildSprite.get(), mainAtlas.get(), "customize_");
  localizeSprite(walkSprite.get(), mainAtlas.get(), "walk_");
  // Read once, so a later change of the setting doesn't reach this field.
  activityText = eng::Settings::getString("activity");
}

void MainMenuCustomizationController::OnLoad(const std::string& value) {
  sceneName = value;
  OnFade();
}

void MainMenuCustomizationController::OnLoadBack(const std::string& value) {
  sceneName = value;
  OnFade();
}

// The next step is passed as a handler name, so the text must match the one registered for
// OnLoadScene below.
void MainMenuCustomizationController::OnFade() {
  fadeThenSend(fader, /*forward=*/false, sceneObject(), "OnLoadScene");
}

// sceneName is read when the message arrives, not when the fade starts: the last name given before
// then wins.
void MainMenuCustomizationController::OnLoadScene() {
  eng::engine().loadScene(sceneName);
}

REGISTER_COMPONENT(MainMenuCustomizationController,
                   field("fader", &MainMenuCustomizationController::fader),
                   field("mainAtlas", &MainMenuCustomizationController::mainAtlas),
                   field("buildSprite", &MainMenuCustomizationController::buildSprite),
                   field("walkSprite", &MainMenuCustomizationController::walkSprite),
                   field("sceneName", &MainMenuCustomizationController::sceneName),
                   field("activityText", &MainMenuCustomizationController::activityText),
                   field("currentCountry", &MainMenuCustomizationController::currentCountry),
                   handler("OnLoad", &MainMenuCustomizationController::OnLoad),
                   handler("OnLoadBack", &MainMenuCustomizationController::OnLoadBack),
                   handler("OnFade", &MainMenuCustomizationController::OnFade),
                   handler("OnLoadScene", &MainMenuCustomizationController::OnLoadScene));

}  // namespace arbook
