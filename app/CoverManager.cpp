/*
 * Awake settles which texture to fill, then Start runs the lookup and passes the result on through
 * a static of LocalizationMaster.
 */
#include "app/CoverManager.h"

#include "app/shared/LocalizationMaster.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"

namespace arbook {

void CoverManager::Awake() {
  // A texture set in scene data wins over the one on this object.
  if (!currentTexture) currentTexture = getComponent<ui::UITexture>();
  sceneName = eng::engine().activeSceneName();
}

void CoverManager::Start() {
  LocalizationMaster::SetCoverTexture(sceneObject().name(), folderName);
  // LocalizedTexture is shared, so read it before another lookup runs.
  if (ui::UITexture* texture = currentTexture.get())
    texture->setTexture(LocalizationMaster::LocalizedTexture);
}

REGISTER_COMPONENT(CoverManager, field("currentTexture", &CoverManager::currentTexture),
                   field("folderName", &CoverManager::folderName),
                   field("currentHelpText", &CoverManager::currentHelpText),
                   field("sceneName", &CoverManager::sceneName));

}  // namespace arbook
