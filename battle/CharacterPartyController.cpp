/*
 * Registers the component so that scene data can fill its list of object references.
 */
#include "battle/CharacterPartyController.h"

#include "platform/engine/Registry.h"

namespace arbook {

REGISTER_COMPONENT(CharacterPartyController,
                   field("characterParty", &CharacterPartyController::characterParty))

}  // namespace arbook
