#include "battle/GUIController.h"

#include "platform/engine/Registry.h"

namespace arbook {

void GUIController::FinishGame(const Parameters& /*winner*/, const Parameters& /*loser*/) {
  if (ui::Tween* tween = tweenFinishPanel.get()) tween->playForward();
}

REGISTER_COMPONENT(GUIController, field("IsPersistent", &GUIController::IsPersistent),
                   field("timer", &GUIController::timer),
                   field("tweenFinishPanel", &GUIController::tweenFinishPanel),
                   handler("EnableGUI", &GUIController::EnableGUI))

}  // namespace arbook
