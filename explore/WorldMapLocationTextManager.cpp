/*
 * Stores the text of a location message as the spriteName of the UISprite on the same object, and
 * ignores the message when there is no such sprite.
 */
#include "explore/WorldMapLocationTextManager.h"

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UISprite.h"

namespace arbook {

void WorldMapLocationTextManager::OnSetWorldMapText(std::string location) {
  if (auto* sprite = getComponent<ui::UISprite>()) sprite->spriteName = std::move(location);
}

REGISTER_COMPONENT(WorldMapLocationTextManager,
                   handler("OnSetWorldMapText", &WorldMapLocationTextManager::OnSetWorldMapText))

}  // namespace arbook
