#pragma once
// A brain that walks its character towards a target character with a navigation agent. It never
// attacks, defends or roars, and applies no combat rules.
#include <glm/glm.hpp>

#include "battle/AbstractCharacter.h"
#include "battle/CharacterBrain.h"
#include "platform/physics/NavMeshAgent.h"

namespace arbook {

class AIBrainFollowTarget : public CharacterBrain {
 public:
  eng::Ref<eng::NavMeshAgent> agent;
  float targetChangeTolerance = 1;
  eng::Ref<AbstractCharacter> target;
  bool doAction = true;
  glm::vec3 targetPos{0.0f};

  void StartBrain(CharacterBehaviour& behave, SharedParameters parameters) override;
  void StopBrain() override;
  void InitInput() override;
  void GetInput() override;
  void SetTarget(AbstractCharacter* next) { target = eng::Ref<AbstractCharacter>(next); }
};

}  // namespace arbook
