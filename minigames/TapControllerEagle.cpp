/*
 * Registers the eagle's component as derived from TapController, adding no fields.
 */
#include "minigames/TapControllerEagle.h"

#include "platform/engine/Registry.h"

namespace arbook {

REGISTER_COMPONENT_DERIVED(TapControllerEagle, TapController)

}  // namespace arbook
