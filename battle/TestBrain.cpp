/*
 * Steers a character from values set on the component, turning the stick input into a world
 * direction with the camera's help.
 */
#include "battle/TestBrain.h"

#include "battle/CharacterBehaviour.h"
#include "platform/engine/Registry.h"

namespace arbook {

void TestBrain::GetInput() {
  move = StickToWorldSpace(transform(), mainCamera(), moveInput);
  // During an attack, or without a body, the previous wish stays.
  if (CharacterBehaviour* b = body.get(); b && !b->State().isAttacking) wishToAttack = attack;
  wishToDefend = defend;
}

REGISTER_COMPONENT_DERIVED(TestBrain, CharacterBrain, field("moveInput", &TestBrain::moveInput),
                           field("defend", &TestBrain::defend), field("attack", &TestBrain::attack))

}  // namespace arbook
