// The rope: hanging under gravity with its lengths kept, held by its stiffness, resting on what it
// falls on with contact notifications, laid out again by Regenerate, and turning the bones of its
// chain towards its points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rope.h"
#include "tests/support/EngineFixture.h"

using namespace eng;
using eng::testing::EngineFixture;

namespace {

struct RopeScene {
  RopeScene() { f.setFrameSeconds(0.02); }  // one physics step a frame

  // A rope of six 0.1 segments laid out along +x from (0, height, 0).
  Rope& rope(float height, float stiffness = 0) {
    SceneObject& o = f.object("Rope");
    o.setActive(false);
    o.transform().setPosition({0, height, 0});
    Rope& r = o.addComponent<Rope>();
    r.restDirection = {1, 0, 0};
    r.stiffness = stiffness;
    o.setActive(true);
    return r;
  }
  SceneObject& floor() {
    SceneObject& o = f.object("Floor");
    o.transform().setPosition({0, -0.5f, 0});
    o.addComponent<BoxCollider>().size = {10, 1, 10};
    return o;
  }
  EngineFixture f;
};

void expectLengthsKept(const Rope& r, float length) {
  for (std::size_t i = 0; i + 1 < r.points().size(); ++i)
    EXPECT_NEAR(glm::distance(r.points()[i], r.points()[i + 1]), length, length * 0.03f) << i;
}

TEST(RopeTest, ASlackRopeHangsStraightDownAndAStiffOneKeepsItsLay) {
  const struct {
    float stiffness;
    glm::vec3 tip;
  } cases[] = {{0, {0, 1.4f, 0}}, {1, {0.6f, 2, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stiffness);
    RopeScene s;
    Rope& r = s.rope(2, c.stiffness);
    ASSERT_EQ(r.points().size(), 7u);
    s.f.runSeconds(6);
    EXPECT_NEAR(glm::distance(r.points().back(), c.tip), 0, 0.03f);
    EXPECT_EQ(r.points().front(), glm::vec3(0, 2, 0));
    expectLengthsKept(r, 0.1f);
  }
}

TEST(RopeTest, RestsOnTheFloorReportsTheContactAndIsLaidOutAgainByRegenerate) {
  RopeScene s;
  SceneObject& floor = s.floor();
  Rope& r = s.rope(0.3f);
  std::vector<std::string> seen;
  r.onContactEnter.add([&](Collider& c) { seen.push_back("enter " + c.sceneObject().name()); });
  r.onContactStay.add([&](Collider&) {
    if (seen.empty() || seen.back() != "stay") seen.push_back("stay");
  });
  r.onContactExit.add([&](Collider& c) { seen.push_back("exit " + c.sceneObject().name()); });

  s.f.runSeconds(3);
  // Hanging 0.3 above the floor, the far half lies on it, no point below its surface.
  for (glm::vec3 p : r.points()) EXPECT_GE(p.y, r.radius - 1e-3f);
  EXPECT_NEAR(r.points().back().y, r.radius, 1e-3f);
  EXPECT_TRUE(r.touching(*floor.getComponent<BoxCollider>()));
  expectLengthsKept(r, 0.1f);
  EXPECT_EQ(seen, (std::vector<std::string>{"enter Floor", "stay"}));

  r.Regenerate();
  EXPECT_NEAR(glm::distance(r.points().back(), glm::vec3(0.6f, 0.3f, 0)), 0, 1e-5f);
  s.f.runFrames(1);  // still: only gravity's first step moves it
  EXPECT_NEAR(r.points().back().y, 0.3f, 0.005f);

  floor.transform().setPosition({0, -5, 0});
  s.f.runSeconds(0.5);
  EXPECT_EQ(seen.back(), "exit Floor");
  EXPECT_FALSE(r.touching(*floor.getComponent<BoxCollider>()));
}

TEST(RopeTest, TurnsTheBonesOfItsChainTowardsItsPoints) {
  RopeScene s;
  // A tail of two bones pointing along -z from a body, each 0.4 long, and a 0.3 tip.
  SceneObject& body = s.f.object("Body");
  body.transform().setPosition({0, 2, 0});
  SceneObject& root = s.f.object("Tail1", &body);
  root.setActive(false);
  SceneObject& second = s.f.object("Tail2", &root);
  second.transform().setLocalPosition({0, 0, -0.4f});
  Rope& r = root.addComponent<Rope>();
  r.links = {second.ref()};
  r.tipOffset = {0, 0, -0.3f};
  root.setActive(true);
  ASSERT_EQ(r.points().size(), 3u);

  s.f.runSeconds(4);
  // Hanging: both bones point down, the second bone sits on the rope's second point.
  EXPECT_NEAR(glm::distance(second.transform().position(), r.points()[1]), 0, 1e-3f);
  EXPECT_NEAR(glm::distance(second.transform().position(), glm::vec3(0, 1.6f, 0)), 0, 0.02f);
  EXPECT_NEAR(glm::distance(second.transform().transformPoint({0, 0, -0.3f}), r.points()[2]), 0,
              1e-3f);
  // Turning the body carries the rest lay with it: a regenerated tail lies behind it again.
  body.transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  r.Regenerate();
  EXPECT_NEAR(glm::distance(r.points()[2], glm::vec3(-0.7f, 2, 0)), 0, 1e-4f);
}

}  // namespace
