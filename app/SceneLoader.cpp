/*
 * Fetches the loading text in Awake, so that Start can show it before it begins the asynchronous
 * load.
 */
#include "app/SceneLoader.h"

#include "app/shared/LocalizationMaster.h"
#include "app/shared/NativeDialogController.h"
#include "platform/dialogs/DialogSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/engine/StoredSettings.h"

namespace arbook {

const char* const SceneLoader::kHelpMarkers[12] = {
    "ARLoader_help",    "Beetle_help", "Scorpion_help",  "Centipede_help",
    "Cricket_help",     "Hornet_help", "Butterfly_help", "Ant_help",
    "StickInsect_help", "Mantis_help", "Spider_help",    "Cockroach_help"};

void SceneLoader::Awake() {
  // SetText leaves its result in the shared LocalizedText, so it is copied right away.
  LocalizationMaster::SetText("loading");
  loadingText = LocalizationMaster::LocalizedText;
}

void SceneLoader::Start() {
  if (isFirstScene) {
    eng::NativeDialogs::setAlertTheme(eng::kAlertThemeHolographicLight);
    // Appends to the field itself: "Intro" becomes "IntroAndroid". Other loaders use their
    // sceneName unchanged.
    sceneName += "Android";
    NativeDialogController::ShowActivity("", loadingText);
    // Clears the markers before the load below is requested.
    for (const char* marker : kHelpMarkers) eng::Settings::deleteKey(marker);
  }
  eng::engine().loadSceneAsync(sceneName);
}

REGISTER_COMPONENT(SceneLoader, field("sceneName", &SceneLoader::sceneName),
                   field("isFirstScene", &SceneLoader::isFirstScene));

}  // namespace arbook
