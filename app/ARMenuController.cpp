/*
 * Localizes the menu's sprites and texts, and changes scene behind a fade. Both load handlers only
 * store the target in sceneName and start the fade; OnLoadScene() then reads it to do the actual
 * switch. The target therefore has to be set before OnFade() is called.
 */
#include "app/ARMenuController.h"

#include "app/shared/ConstantKey.h"
#include "app/shared/LocalizedSprite.h"
#include "app/shared/SceneFader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/engine/StoredSettings.h"

namespace arbook {

void ARMenuController::Awake() {
  // The tagged object's tween replaces whatever scene data put in this field.
  fader = alphaTweenTagged("fader");
}

void ARMenuController::Start() {
  localize(howToSprite.get(), "instructions_");
  localize(lifesizeSprite.get(), "lifesize_");
  localize(dualuserSprite.get(), "dualuser_");
  localize(customizeSprite.get(), "customize_");
  waitText = eng::Settings::getString("wait");
  activityText = eng::Settings::getString("activity");
}

void ARMenuController::localize(ui::UISprite* sprite, const std::string& prefix) const {
  localizeSprite(sprite, mainAtlas.get(), prefix);
}

// The battle button's value is not loaded as a scene name: "BattleLoader" is exchanged for the
// character selection scene. Other values are used as they are.
void ARMenuController::OnLoad(const std::string& value) {
  sceneName = value == kBattleLoader ? ConstantKey::S_SelectCharacter : value;
  OnFade();
}

// Takes the value unchanged, without the exchange OnLoad() makes for "BattleLoader".
void ARMenuController::OnLoadBack(const std::string& value) {
  sceneName = value;
  OnFade();
}

void ARMenuController::OnFade() {
  // The message goes to this component's own object by name, so "OnLoadScene" must match the
  // handler name registered below. Renaming only one of them would leave the fade without a scene
  // change.
  fadeThenSend(fader, /*forward=*/false, sceneObject(), "OnLoadScene");
}

void ARMenuController::OnLoadScene() {
  // The target is read only now, so a further OnLoad() during the fade changes where it leads.
  eng::engine().loadScene(sceneName);
}

REGISTER_COMPONENT(ARMenuController, field("fader", &ARMenuController::fader),
                   field("mainAtlas", &ARMenuController::mainAtlas),
                   field("howToSprite", &ARMenuController::howToSprite),
                   field("lifesizeSprite", &ARMenuController::lifesizeSprite),
                   field("dualuserSprite", &ARMenuController::dualuserSprite),
                   field("customizeSprite", &ARMenuController::customizeSprite),
                   field("sceneName", &ARMenuController::sceneName),
                   field("waitText", &ARMenuController::waitText),
                   field("activityText", &ARMenuController::activityText),
                   handler("OnLoad", &ARMenuController::OnLoad),
                   handler("OnLoadBack", &ARMenuController::OnLoadBack),
                   handler("OnFade", &ARMenuController::OnFade),
                   handler("OnLoadScene", &ARMenuController::OnLoadScene));

}  // namespace arbook
