/*
 * Awake refreshes both words from the stored settings, replacing what the scene data put there,
 * before Start requests the next scene. Nothing here sets sceneToLoad, so it has to come from the
 * scene data.
 */
#include "app/secondLoaderController.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/engine/StoredSettings.h"

namespace arbook {

void secondLoaderController::Awake() {
  waitText = eng::Settings::getString("wait");
  activityText = eng::Settings::getString("activity");
}

void secondLoaderController::Start() {
  eng::engine().loadSceneAsync(sceneToLoad);
}

REGISTER_COMPONENT(secondLoaderController,
                   field("sceneToLoad", &secondLoaderController::sceneToLoad),
                   field("waitText", &secondLoaderController::waitText),
                   field("activityText", &secondLoaderController::activityText));

}  // namespace arbook
