#pragma once
// Controls a character plays with by itself: in place of a reader's joystick and buttons it walks
// towards the target its brain sees, attacks when in reach, defends at times when the opponent
// winds up, and feeds its decisions into the same command history as the on-screen controls. Its
// choices come from its own seeded generator, so a match between two of them replays exactly.
#include <cstdint>
#include <glm/glm.hpp>
#include <random>
#include <string>

#include "battle/AbstractInputController.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace arbook {

class CharacterBrain;

class AIInputController : public AbstractInputController {
 public:
  int seed = 1;
  float attackRange = 1.5f;        // distance to the target at which it attacks
  float thinkSeconds = 0.25f;      // between two decisions
  float attackChance = 0.6f;       // per decision while in reach
  float defendChance = 0.35f;      // per decision while the opponent attacks
  float defendSeconds = 0.6f;      // how long a defence is held
  eng::Ref<CharacterBrain> brain;  // null: the brain of this object or its parents

  float GetAxis(const std::string& axis) const override;
  bool GetButton(const std::string& buttonName) override { return answerLastCommand(buttonName); }

  void Start() override;
  void Update() override;

 private:
  void decide();
  bool chance(float p);
  // A world direction as the stick position that the brain's camera mapping turns back into it.
  glm::vec2 stickFor(glm::vec3 worldDirection) const;
  static float halfLength(const eng::SceneObject& body);

  std::mt19937 random_;
  glm::vec2 stick_{0.0f};
  float nextDecision_ = 0;
  float defendUntil_ = -1;
};

}  // namespace arbook
