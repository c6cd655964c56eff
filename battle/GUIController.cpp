#include "battle/GUIController.h"

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"

namespace arbook {

// The finish panel waits inactive until now, so that it reads the result of this match when it
// first wakes.
void GUIController::FinishGame(const Parameters& /*winner*/, const Parameters& /*loser*/) {
  ui::Tween* tween = tweenFinishPanel.get();
  if (!tween) return;
  tween->sceneObject().setActive(true);
  tween->playForward();
}

REGISTER_COMPONENT(GUIController, field("IsPersistent", &GUIController::IsPersistent),
                   field("timer", &GUIController::timer),
                   field("tweenFinishPanel", &GUIController::tweenFinishPanel),
                   handler("EnableGUI", &GUIController::EnableGUI))

}  // namespace arbook
