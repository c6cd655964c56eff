// The brain's remote calls: each id of the match's call table reaches its handler on the
// character's networked object, here through the offline room, where this device owns and hosts
// everything and every call to all runs at once.
#include <gtest/gtest.h>

#include <functional>

#include "app/shared/ConstantKey.h"
#include "battle/AIInputController.h"
#include "platform/net/NetworkSystem.h"
#include "tests/battle/BattleFixture.h"

namespace arbook {
namespace {

using eng::net::Args;
using eng::net::Target;
using testing::Fighter;
using testing::makeFighter;

// The cases run in table order on one fighter, and what each handler changes stays for the next. A
// case added here must therefore have a check that is still false after all the cases before it.
TEST(NetworkedBrainTest, EveryCallIdRunsItsHandlerOnTheCharacter) {
  eng::testing::EngineFixture app;
  eng::net::network().startOffline();
  Fighter f = makeFighter(app, "Mantis", 0, {8, 6, 3, 10}, false, 5);
  auto& controls = app.add<AIInputController>("Controls");
  f.brain->input = eng::Ref<AbstractInputController>(&controls);
  glm::vec3 hitAt(0), hitForce(0);
  // Keeps the last hit the brain raised, for the block case. Its vectors, (1, 2, 3) and (0, 0,
  // -1), differ from both the zero start values and the arguments of the damage case, so only its
  // own call can satisfy the check.
  f.brain->onHit.add([&](glm::vec3 p, glm::vec3 force) { hitAt = p, hitForce = force; });

  const glm::quat turned = glm::angleAxis(0.5f, glm::vec3(0, 1, 0));
  const struct {
    int id;
    Args args;
    // Captures by reference, so the same predicate can be asked before and after the call and
    // reads the live state each time.
    std::function<bool()> done;
  } cases[] = {
      {ConstantKey::RFC_OnMove,
       {glm::vec3(0.25f, 0, 1)},
       [&] { return f.brain->move == glm::vec3(0.25f, 0, 1) && f.body->moveInput.z == 1; }},
      {ConstantKey::RFC_OnGetButtons,
       {true, glm::vec3(1, 0, 0), false},
       [&] {
         // Turns the forward axis by the attack direction and compares it with the x axis that was
         // sent. Parallel unit vectors have a dot product of 1 or -1, so abs accepts either sense,
         // and 0.999 leaves room for rounding.
         return glm::abs(glm::dot(f.body->attackDirection * glm::vec3(0, 0, 1),
                                  glm::vec3(1, 0, 0))) > 0.999f;
       }},
      {ConstantKey::RFC_OnSyncPosition,
       {glm::vec3(0.5f, 0, 2), turned},
       [&] {
         return f.object->getComponent<eng::Rigidbody>()->position() == glm::vec3(0.5f, 0, 2);
       }},
      {ConstantKey::RFC_OnTakeDamage,
       {glm::vec3(0), glm::vec3(1, 0, 0), 7.5f},
       [&] { return f.param().health == 7.5f; }},
      {ConstantKey::RFC_OnBlock,
       {glm::vec3(1, 2, 3), glm::vec3(0, 0, -1)},
       [&] { return hitAt == glm::vec3(1, 2, 3) && hitForce == glm::vec3(0, 0, -1); }},
      {ConstantKey::RFC_OnAttack,
       {true, glm::vec3(0, 0, 1)},
       [&] { return f.brain->wishToAttack; }},
      {ConstantKey::RFC_OnDefend, {true}, [&] { return f.brain->wishToDefend; }},
      {ConstantKey::RFC_OnRoar, {true}, [&] { return f.brain->wishToRoar; }},
      {ConstantKey::RFC_OnWinning,
       {},
       [&] { return f.state().isWinning && !controls.isActiveAndEnabled(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // Without this check a case whose state already held would pass even if its id reached no
    // handler.
    EXPECT_FALSE(c.done());
    f.brain->send(c.id, Target::AllSaved, eng::net::Delivery::Reliable, c.args);
    EXPECT_TRUE(c.done());
  }
}

}  // namespace
}  // namespace arbook
