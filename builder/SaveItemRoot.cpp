/*
 * Registers SaveItemRoot with the engine as a component derived from SaveItem.
 */
#include "builder/SaveItemRoot.h"

#include "platform/engine/Registry.h"

namespace arbook {

REGISTER_COMPONENT_DERIVED(SaveItemRoot, SaveItem);

}  // namespace arbook
