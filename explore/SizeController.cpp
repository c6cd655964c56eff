#include "explore/SizeController.h"

#include "explore/FactPanel.h"
#include "platform/engine/Registry.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenScale.h"

namespace arbook {

void SizeController::OnSize() {
  std::string creature = FactPanel::creature();
  FactPanel::setSprites(gameObject(), "SizeContainer", creature + "Size");
  FactPanel::setSprites(gameObject(), "SizeIcon", creature + "SizeIcon");
  FactPanel::playAll<ui::TweenAlpha>(gameObject());
  FactPanel::playAll<ui::TweenScale>(gameObject());
}

REGISTER_COMPONENT(SizeController, handler("OnSize", &SizeController::OnSize))

}  // namespace arbook
