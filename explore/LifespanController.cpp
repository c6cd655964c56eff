#include "explore/LifespanController.h"

#include "explore/FactPanel.h"
#include "explore/HeartController.h"
#include "platform/engine/Registry.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenScale.h"

namespace arbook {

void LifespanController::OnLife() {
  std::string creature = FactPanel::creature();
  FactPanel::playAll<ui::TweenAlpha>(gameObject());
  FactPanel::setSprites(gameObject(), "LifeContainer", creature + "Lifespan");
  FactPanel::setSprites(gameObject(), "LifespanIcon", creature + "SizeIcon");
  FactPanel::playAll<ui::TweenScale>(gameObject());
  if (auto* hearts = gameObject().getComponentInChildren<HeartController>(true))
    hearts->OnSetLifeSpan();
}

REGISTER_COMPONENT(LifespanController, handler("OnLife", &LifespanController::OnLife))

}  // namespace arbook
