/*
 * Fills the diet panel through FactPanel's helpers, starting the alpha tweens before the sprites
 * are set and the scale tweens after. Sprite names are built from the creature's name: "Ant" would
 * give "AntDiet" and "AntSizeIcon".
 */
#include "explore/DietController.h"

#include "explore/FactPanel.h"
#include "platform/engine/Registry.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenScale.h"

namespace arbook {

void DietController::OnDiet() {
  std::string creature = FactPanel::creature();
  FactPanel::playAll<ui::TweenAlpha>(sceneObject());
  FactPanel::setSprites(sceneObject(), "DietContainer", creature + "Diet");
  FactPanel::setSprites(sceneObject(), "DietIcon", creature + "SizeIcon");
  FactPanel::playAll<ui::TweenScale>(sceneObject());
  FactPanel::setSpritesFromKeys(sceneObject(), "DietIcons", "Diet0");
}

REGISTER_COMPONENT(DietController, handler("OnDiet", &DietController::OnDiet))

}  // namespace arbook
