/*
 * Registers the battle placement as a component derived from the general marker placement, adding
 * no behaviour.
 */
#include "lan/AugmentedImageTrackerBattle.h"

#include "platform/engine/Registry.h"

namespace arbook {

REGISTER_COMPONENT_DERIVED(AugmentedImageTrackerBattle, AugmentedImageTrackerAppearAt)

}  // namespace arbook
