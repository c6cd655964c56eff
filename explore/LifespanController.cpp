/*
 * Refreshes the lifespan panel for the creature that FactPanel reports, building sprite names such
 * as "HornetLifespan" from it; the hearts are updated last, and a panel without a HeartController
 * skips that step.
 */
#include "explore/LifespanController.h"

#include "explore/FactPanel.h"
#include "explore/HeartController.h"
#include "platform/engine/Registry.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenScale.h"

namespace arbook {

void LifespanController::OnLife() {
  std::string creature = FactPanel::creature();
  FactPanel::playAll<ui::TweenAlpha>(sceneObject());
  FactPanel::setSprites(sceneObject(), "LifeContainer", creature + "Lifespan");
  // The icon name ends in "SizeIcon", not in a lifespan suffix.
  FactPanel::setSprites(sceneObject(), "LifespanIcon", creature + "SizeIcon");
  FactPanel::playAll<ui::TweenScale>(sceneObject());
  if (auto* hearts = sceneObject().getComponentInChildren<HeartController>(true))
    hearts->OnSetLifeSpan();
}

REGISTER_COMPONENT(LifespanController, handler("OnLife", &LifespanController::OnLife))

}  // namespace arbook
