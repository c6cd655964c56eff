/*
 * Has no state: the registered handler is the entry point, and it starts an asynchronous scene
 * load.
 */
#include "app/VTLogoController.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"

namespace arbook {

void VTLogoController::OnVantrel() {
  eng::engine().loadSceneAsync(kStudioLogoScene);
}

REGISTER_COMPONENT(VTLogoController, handler("OnVantrel", &VTLogoController::OnVantrel));

}  // namespace arbook
