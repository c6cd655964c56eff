/*
 * Fills the size panel for the current creature and then plays its alpha and scale tweens.
 */
#include "explore/SizeController.h"

#include "explore/FactPanel.h"
#include "platform/engine/Registry.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenScale.h"

namespace arbook {

void SizeController::OnSize() {
  std::string creature = FactPanel::creature();
  // Sprite names are built from the creature's name: "Ant" gives "AntSize" and "AntSizeIcon".
  FactPanel::setSprites(sceneObject(), "SizeContainer", creature + "Size");
  FactPanel::setSprites(sceneObject(), "SizeIcon", creature + "SizeIcon");
  FactPanel::playAll<ui::TweenAlpha>(sceneObject());
  FactPanel::playAll<ui::TweenScale>(sceneObject());
}

REGISTER_COMPONENT(SizeController, handler("OnSize", &SizeController::OnSize))

}  // namespace arbook
