/*
 * Checks an agent that steers straight at its destination, first as a source of wanted velocities
 * and then as something that walks by itself. Setting a destination starts it, and stop(),
 * resume() and the stopping distance decide whether it wants to move.
 */
#include <gtest/gtest.h>

#include "platform/physics/NavMeshAgent.h"
#include "tests/support/EngineFixture.h"

using namespace eng;
using eng::testing::EngineFixture;

namespace {
void expectVectorNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}
}  // namespace

TEST(NavMeshAgent, DesiredVelocityPointsAtTheDestinationOnFlatGround) {
  EngineFixture f;
  NavMeshAgent& agent = f.add<NavMeshAgent>("Agent");
  // The agent does not move its object, and no frame is run: the values below are worked out when
  // asked for.
  agent.updatePosition = false;
  agent.speed = 2;
  EXPECT_EQ(agent.desiredVelocity(), glm::vec3(0)) << "no destination yet";
  agent.setDestination({30, 5, 40});  // the height does not count
  // The way on the ground is (30, 40), length 50. The direction (0.6, 0.8) times speed 2 gives
  // (1.2, 1.6).
  expectVectorNear(agent.desiredVelocity(), {1.2f, 0, 1.6f});
  EXPECT_FLOAT_EQ(agent.remainingDistance(), 50);
  agent.stop();
  EXPECT_EQ(agent.desiredVelocity(), glm::vec3(0));
  agent.resume();
  agent.stoppingDistance = 60;
  EXPECT_EQ(agent.desiredVelocity(), glm::vec3(0)) << "already close enough";
}

TEST(NavMeshAgent, WalksItselfThereFacingTheWayAndStops) {
  EngineFixture f;
  NavMeshAgent& agent = f.add<NavMeshAgent>("Agent");
  agent.speed = 2;
  agent.setDestination({-6, 0, 0});
  f.runSeconds(1.0);
  Transform& t = agent.transform();
  EXPECT_LT(t.position().x, -1.0f);
  EXPECT_NEAR(agent.velocity().x, -2.0f, 1e-3f) << "up to speed after a quarter second";
  expectVectorNear(t.forward(), {-1, 0, 0}, 1e-3f);
  // Six units at speed 2 take three seconds plus the time to get up to speed, so five seconds in
  // total are enough to arrive and stand still.
  f.runSeconds(4.0);
  expectVectorNear(t.position(), {-6, 0, 0}, 1e-3f);
  EXPECT_NEAR(glm::length(agent.velocity()), 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(agent.remainingDistance(), 0.0f);
}
