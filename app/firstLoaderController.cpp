/*
 * Prepares two localized texts and then requests the next scene; the country is read in Awake
 * because Start needs it for both lookups.
 */
#include "app/firstLoaderController.h"

#include "app/shared/LocalizationMaster.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/engine/StoredSettings.h"

namespace arbook {

void firstLoaderController::Awake() {
  // The fallback applies when the key is absent, so the lookups in Start still get a country.
  currentCountry = eng::Settings::getString("CountryCode", "GB");
}

void firstLoaderController::Start() {
  const std::string language = LocalizationMaster::language();
  waitText = LocalizationMaster::textFor("wait", language, currentCountry);
  activityText = LocalizationMaster::textFor("activity", language, currentCountry);
  // Requested last, after both texts are in their fields.
  eng::engine().loadSceneAsync(sceneToLoad);
}

REGISTER_COMPONENT(firstLoaderController, field("sceneToLoad", &firstLoaderController::sceneToLoad),
                   field("currentCountry", &firstLoaderController::currentCountry),
                   field("waitText", &firstLoaderController::waitText),
                   field("activityText", &firstLoaderController::activityText));

}  // namespace arbook
