/*
 * Adds two steps ahead of the base class's death, which starts the dying animation and raises
 * onDeath: full walk speed again, and no more look-at.
 */
#include "battle/Character.h"

#include "battle/CharacterBehaviour.h"
#include "battle/FBBIKController.h"
#include "platform/engine/Registry.h"

namespace arbook {

void Character::Death() {
  if (CharacterBehaviour* behaviour = body.get()) behaviour->SetSpeedParameter(param->speed);
  if (auto* ik = getComponentInChildren<FBBIKController>(true)) ik->DisableLookAt();
  AbstractCharacter::Death();
}

REGISTER_COMPONENT_DERIVED(Character, AbstractCharacter)

}  // namespace arbook
