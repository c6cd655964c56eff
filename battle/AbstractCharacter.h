#pragma once
// A battle character: its record, its brain and its body. It is born on creation (rigid body held
// upright and on the ground, mass from the weight, the brain started), asks its brain to evaluate
// after every frame's updates while alive, and raises onDeath when the "Death" message arrives.
#include "battle/Parameters.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace arbook {

class AbstractBrain;
class CharacterBehaviour;

class AbstractCharacter : public eng::Component {
 public:
  SharedParameters param = std::make_shared<Parameters>();
  eng::Ref<AbstractBrain> brain;      // null: the brain on this object
  eng::Ref<CharacterBehaviour> body;  // null: the body on this object
  eng::Event<AbstractCharacter&> onBorn;
  eng::Event<AbstractCharacter&> onDeath;

  bool IsAlive() const { return mIsAlive; }
  Parameters& parameters() { return *param; }

  void Awake() override;
  virtual void Born();
  virtual void Death();
  void LateUpdate() override;

 protected:
  bool mIsAlive = false;
};

}  // namespace arbook
