/*
 * Awake records the scene name, Start turns it into a picture name through the virtual
 * pictureName, and LocalizationMaster looks that picture up. A derived class can change the choice
 * by overriding pictureName and keep the rest.
 */
#include "app/LocalizationManager.h"

#include "app/shared/LocalizationMaster.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"

namespace arbook {

std::string LocalizationManager::helpPictureFor(const std::string& scene,
                                                const std::string& objectName) {
  // A case-sensitive substring test: "AntHill" matches, "Giant" doesn't. It comes before the exact
  // names, so it also decides for longer scene names.
  if (scene.find("Ant") != std::string::npos) return "FlyLand";
  if (scene.find("StickInsect") != std::string::npos) return "DualMode";
  if (scene == "ARLoader") return "General";
  if (scene == "Centipede" || scene == "Hornet") return "vr";
  // Here the object's name picks the picture, so several objects in one scene can show different
  // ones.
  if (scene == "Root_Menu" || scene == "Thanks") return objectName;
  return "TapBug";
}

void LocalizationManager::Awake() {
  if (!currentTexture) currentTexture = getComponent<ui::UITexture>();
  // Must be set before Start, as pictureName reads it.
  sceneName = eng::engine().activeSceneName();
}

std::string LocalizationManager::pictureName() const {
  return helpPictureFor(sceneName, sceneObject().name());
}

void LocalizationManager::Start() {
  currentHelpText = pictureName();
  LocalizationMaster::SetTexture(currentHelpText, folderName);
  if (ui::UITexture* texture = currentTexture.get())
    texture->setTexture(LocalizationMaster::LocalizedTexture);
}

REGISTER_COMPONENT(LocalizationManager,
                   field("currentTexture", &LocalizationManager::currentTexture),
                   field("folderName", &LocalizationManager::folderName),
                   field("currentHelpText", &LocalizationManager::currentHelpText),
                   field("sceneName", &LocalizationManager::sceneName));

}  // namespace arbook
