/*
 * Registers an input controller that adds no fields to its base.
 */
#include "battle/ProxyInputController.h"

#include "platform/engine/Registry.h"

namespace arbook {

REGISTER_COMPONENT_DERIVED(ProxyInputController, AbstractInputController)

}  // namespace arbook
