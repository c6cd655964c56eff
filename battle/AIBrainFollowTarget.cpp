/*
 * Steers a character by giving a navigation agent the target's position and turning the agent's
 * desired velocity into the move input. InitInput has to find an agent before GetInput can produce
 * movement; without an agent or a target the move is zero.
 */
#include "battle/AIBrainFollowTarget.h"

#include "battle/AbstractCharacter.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace arbook {

void AIBrainFollowTarget::StartBrain(CharacterBehaviour& behave, SharedParameters parameters) {
  CharacterBrain::StartBrain(behave, std::move(parameters));
  hosting = false;
}

void AIBrainFollowTarget::StopBrain() {
  CharacterBrain::StopBrain();
  if (eng::NavMeshAgent* a = agent.get()) a->stop();
}

void AIBrainFollowTarget::InitInput() {
  CharacterBrain::InitInput();
  if (!agent) agent = eng::Ref<eng::NavMeshAgent>(getComponent<eng::NavMeshAgent>());
}

void AIBrainFollowTarget::GetInput() {
  AbstractCharacter* followed = target.get();
  eng::NavMeshAgent* a = agent.get();
  if (!followed || !a) {
    move = glm::vec3(0.0f);
    return;
  }
  const glm::vec3 at = followed->transform().position();
  // Small shifts do not trigger a new path request: with a tolerance of 1, a target that drifted
  // 0.6 keeps the current destination.
  if (glm::distance(at, targetPos) > targetChangeTolerance) {
    targetPos = at;
    if (doAction) a->setDestination(targetPos);
  }
  // An agent on another object is put back at the character's position, so that its velocity is
  // worked out from where the character really stands.
  if (&a->sceneObject() != &sceneObject()) a->transform().setPosition(transform().position());
  // The agent's velocity is a world direction: no camera turn applies to it.
  move = StickToWorldSpace(transform(), nullptr, a->desiredVelocity());
}

REGISTER_COMPONENT_DERIVED(AIBrainFollowTarget, CharacterBrain,
                           field("agent", &AIBrainFollowTarget::agent),
                           field("targetChangeTolerance",
                                 &AIBrainFollowTarget::targetChangeTolerance),
                           field("target", &AIBrainFollowTarget::target),
                           field("doAction", &AIBrainFollowTarget::doAction))

}  // namespace arbook
