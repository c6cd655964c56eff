/*
 * Fills the panel from stored settings, so the creature's record must be stored before OnHabitat
 * is called. Each call reads everything again and then plays the tweens forward.
 */
#include "explore/HabitatController.h"

#include "explore/FactPanel.h"
#include "platform/engine/Registry.h"
#include "platform/engine/StoredSettings.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenScale.h"

namespace arbook {

using eng::Settings;

void HabitatController::OnHabitat() {
  glm::vec3 position{Settings::getFloat("habitatPositionX"), Settings::getFloat("habitatPositionY"),
                     Settings::getFloat("habitatPositionZ")};
  glm::vec3 rotation{Settings::getFloat("habitatRotationX"), Settings::getFloat("habitatRotationY"),
                     Settings::getFloat("habitatRotationZ")};
  std::string creature = FactPanel::creature();
  for (eng::SceneObject* icon : FactPanel::tagged(sceneObject(), "HabitatIcon")) {
    icon->transform().setLocalPosition(position);
    // The stored angles are degrees, and like the position they are relative to the icon's parent.
    icon->transform().setLocalRotation(eng::eulerDegreesToQuat(rotation));
  }
  // For the creature "Hornet" the icon becomes "HornetSizeIcon" and the picture "HornetHabitat".
  FactPanel::setSprites(sceneObject(), "HabitatIcon", creature + "SizeIcon");
  FactPanel::setSprites(sceneObject(), "HabitatContainer", creature + "Habitat");
  for (eng::SceneObject* picture : FactPanel::tagged(sceneObject(), "HabitatContainer"))
    if (auto* fade = picture->getComponent<ui::TweenAlpha>()) fade->playForward();
  FactPanel::playAll<ui::TweenScale>(sceneObject());
  // "HabitatIcons" is a different tag from "HabitatIcon" above. The first object by name takes the
  // sprite stored under "Habitat01", the second "Habitat02".
  FactPanel::setSpritesFromKeys(sceneObject(), "HabitatIcons", "Habitat0");
}

REGISTER_COMPONENT(HabitatController, handler("OnHabitat", &HabitatController::OnHabitat))

}  // namespace arbook
