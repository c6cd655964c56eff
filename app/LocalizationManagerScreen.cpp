/*
 * Registers the class as derived from LocalizationManager, whose behaviour it inherits.
 */
#include "app/LocalizationManagerScreen.h"

#include "platform/engine/Registry.h"

namespace arbook {

REGISTER_COMPONENT_DERIVED(LocalizationManagerScreen, LocalizationManager);

}  // namespace arbook
