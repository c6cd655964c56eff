/*
 * Hands birth on to the base unchanged; registration names AbstractCharacter as the parent class.
 */
#include "builder/CharacterCustomize.h"

#include "platform/engine/Registry.h"

namespace arbook {

void CharacterCustomize::Born() {
  AbstractCharacter::Born();
}

REGISTER_COMPONENT_DERIVED(CharacterCustomize, AbstractCharacter)

}  // namespace arbook
