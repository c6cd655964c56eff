/*
 * Registers the marker component, which has no fields of its own.
 */
#include "builder/MovementItem.h"

#include "platform/engine/Registry.h"

namespace arbook {

REGISTER_COMPONENT(MovementItem);

}  // namespace arbook
