/*
 * Moves a character controller through whole engine frames and checks how it falls, slides along
 * walls, frees itself from an overlap and passes triggers. The fixture sets a body one unit above
 * a floor whose top is at y 0. A walker component on that body calls move() in Update, so nothing
 * happens until frames run. A test sets the push or adds obstacles first, then runs frames, and
 * then reads the controller's position, velocity and grounding and the flags of the last move.
 */
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/EngineFixture.h"

using namespace eng;
using eng::testing::EngineFixture;

namespace {

// Walks its controller every frame with a constant push and gravity, as a walking creature does.
class Walker : public Component {
 public:
  // In units per second. The tests leave y at 0, as the vertical part comes from verticalSpeed.
  glm::vec3 push{0.0f};
  float verticalSpeed = 0;
  CollisionFlags lastFlags = CollisionFlags::None;
  void Update() override {
    auto* controller = getComponent<CharacterController>();
    float dt = Time::deltaTime();
    // isGrounded() still speaks of the previous frame's move. Without the reset the fall speed
    // would grow for as long as the walker stands. Gravity is subtracted right after it, so a
    // standing walker keeps pressing down a little and touches the floor again in the next move.
    if (controller->isGrounded()) verticalSpeed = 0;
    verticalSpeed -= 20 * dt;
    // move() takes a distance and not a speed, hence the multiplication by dt.
    lastFlags = controller->move((push + glm::vec3(0, verticalSpeed, 0)) * dt);
  }
};

class TriggerCounter : public Component {
 public:
  int enters = 0;
  void OnTriggerEnter(Collider&) override { ++enters; }
};

class CharacterControllerScene : public ::testing::Test {
 protected:
  CharacterControllerScene() {
    SceneObject& ground = f.object("Floor");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>().size = {40, 1, 40};
    SceneObject& body = f.object("Walker");
    body.transform().setPosition({0, 1, 0});
    controller = &body.addComponent<CharacterController>();
    walker = &body.addComponent<Walker>();
  }
  // Declared before the two pointers because they refer to components that live in its scene.
  EngineFixture f;
  CharacterController* controller = nullptr;
  Walker* walker = nullptr;
};

}  // namespace

TEST_F(CharacterControllerScene, FallsOntoTheFloorAndReportsGrounded) {
  EXPECT_FALSE(controller->isGrounded());
  f.runFrames(5);
  EXPECT_FALSE(controller->isGrounded()) << "still in the air";
  EXPECT_LT(controller->velocity().y, 0);
  f.runSeconds(1.0);
  EXPECT_TRUE(controller->isGrounded());
  EXPECT_TRUE(hasFlag(walker->lastFlags, CollisionFlags::Below));
  // The transform sits at the feet, and the controller keeps a gap of skinWidth between itself and
  // what it touches.
  EXPECT_NEAR(controller->transform().position().y, controller->skinWidth, 0.01f)
      << "its feet rest on the floor";
  EXPECT_NEAR(controller->velocity().y, 0, 0.05f);
}

TEST_F(CharacterControllerScene, SlidesAlongAWallAndStopsAtIt) {
  SceneObject& wall = f.object("Wall");
  wall.transform().setPosition({3, 1, 0});
  wall.addComponent<BoxCollider>().size = {1, 2, 10};
  // Three units per second go into the wall and one along it. In two seconds z can reach about 2,
  // so the 1.5 asked for below leaves little room for the wall slowing the slide.
  walker->push = {3, 0, 1};
  f.runSeconds(2.0);
  glm::vec3 p = controller->transform().position();
  // The wall is 1 wide and centred at x 3, so its near face is at 2.5. The controller's centre
  // stops a radius and a skin width short of that.
  EXPECT_NEAR(p.x, 2.5f - controller->radius - controller->skinWidth, 0.02f) << "held by the wall";
  EXPECT_GT(p.z, 1.5f) << "still sliding along it";
  EXPECT_TRUE(hasFlag(walker->lastFlags, CollisionFlags::Sides));
  EXPECT_TRUE(controller->isGrounded());
  // velocity() reports the movement achieved, not the one asked for: x is 0 although the push
  // still says 3.
  EXPECT_NEAR(controller->velocity().x, 0, 0.05f);
  EXPECT_NEAR(controller->velocity().z, 1, 0.05f);
}

TEST_F(CharacterControllerScene, StepsOutOfSomethingItStartsIn) {
  controller->transform().setPosition({0, -0.3f, 0});  // sunk into the floor
  f.runFrames(3);
  EXPECT_NEAR(controller->transform().position().y, controller->skinWidth, 0.02f);
  EXPECT_TRUE(controller->isGrounded());
}

TEST_F(CharacterControllerScene, PassesThroughTriggersAndSetsThemOff) {
  SceneObject& zone = f.object("Zone");
  // The zone lies across the path, and its trigger flag is all that sets it apart from an
  // obstacle.
  zone.transform().setPosition({2, 1, 0});
  auto& volume = zone.addComponent<BoxCollider>();
  volume.isTrigger = true;
  auto& counter = zone.addComponent<TriggerCounter>();
  walker->push = {2, 0, 0};
  f.runSeconds(2.0);
  // Unhindered, 2 units per second for 2 seconds lead to x 4. Passing 3.5 means that the zone did
  // not hold the walker up.
  EXPECT_GT(controller->transform().position().x, 3.5f);
  EXPECT_EQ(counter.enters, 1);
}
