#include "explore/DietController.h"

#include "explore/FactPanel.h"
#include "platform/engine/Registry.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenScale.h"

namespace arbook {

void DietController::OnDiet() {
  std::string creature = FactPanel::creature();
  FactPanel::playAll<ui::TweenAlpha>(gameObject());
  FactPanel::setSprites(gameObject(), "DietContainer", creature + "Diet");
  FactPanel::setSprites(gameObject(), "DietIcon", creature + "SizeIcon");
  FactPanel::playAll<ui::TweenScale>(gameObject());
  FactPanel::setSpritesFromKeys(gameObject(), "DietIcons", "Diet0");
}

REGISTER_COMPONENT(DietController, handler("OnDiet", &DietController::OnDiet))

}  // namespace arbook
