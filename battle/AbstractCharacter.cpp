/*
 * Brings a character to life and passes its life events on. Awake fills in what was not assigned
 * and calls Born, which sets up the rigid body, then the body's speed, then the brain, and only
 * then marks the character alive. From there LateUpdate drives the brain.
 */
#include "battle/AbstractCharacter.h"

#include "battle/AbstractBrain.h"
#include "battle/CharacterBehaviour.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Rigidbody.h"

namespace arbook {

void AbstractCharacter::Awake() {
  // Born and Death dereference param without a check, so it must not stay null.
  if (!param) param = std::make_shared<Parameters>();
  if (!brain) brain = eng::Ref<AbstractBrain>(getComponent<AbstractBrain>());
  if (!body) body = eng::Ref<CharacterBehaviour>(getComponent<CharacterBehaviour>());
  Born();
}

void AbstractCharacter::Born() {
  sceneObject().setActive(true);
  if (auto* rb = getComponent<eng::Rigidbody>()) {
    rb->constraints =
        eng::RigidbodyConstraints::FreezePositionY | eng::RigidbodyConstraints::FreezeRotation;
    if (param->weight > 0) rb->mass = param->weight;  // the physics needs a positive mass
  }
  CharacterBehaviour* behaviour = body.get();
  // Without a body the character never becomes alive: the brain is not started and onBorn is not
  // raised.
  if (!behaviour) {
    eng::Log::warning("No body attached to " + sceneObject().name());
    return;
  }
  behaviour->SetSpeedParameter(param->speed);
  if (AbstractBrain* mind = brain.get()) mind->StartBrain(*behaviour, param);
  mIsAlive = true;
  onBorn.raise(*this);
}

void AbstractCharacter::LateUpdate() {
  if (!mIsAlive) return;
  if (AbstractBrain* mind = brain.get()) mind->EvaluateStates();
}

void AbstractCharacter::Death() {
  if (CharacterBehaviour* behaviour = body.get()) behaviour->Dying(param->canDie);
  onDeath.raise(*this);
}

REGISTER_COMPONENT(AbstractCharacter, field("param", &AbstractCharacter::param),
                   field("brain", &AbstractCharacter::brain),
                   field("body", &AbstractCharacter::body),
                   handler("Death", &AbstractCharacter::Death))

}  // namespace arbook
