/*
 * Writes one side of the transform relations and reads back the other: world values after local
 * writes, local values after world writes, sibling order and activity after a change of parent.
 * The hierarchy tests each build their own engine fixture, so no object carries over, while the
 * angle test is plain arithmetic and needs none. Vectors are compared through one helper with a
 * tolerance of 1e-4 per component.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/engine/Engine.h"
#include "tests/support/EngineFixture.h"

using namespace eng;
using eng::testing::EngineFixture;

namespace {
void expectNear(glm::vec3 a, glm::vec3 b) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-4f))) << a.x << "," << a.y << "," << a.z;
}
}  // namespace

TEST(TransformTest, WorldPoseFollowsTheParentChain) {
  EngineFixture f;
  SceneObject& parent = f.object("Parent");
  SceneObject& child = f.object("Child", &parent);
  parent.transform().setPosition({1, 0, 0});
  parent.transform().setEulerAngles({0, 90, 0});
  parent.transform().setLocalScale({2, 2, 2});
  child.transform().setLocalPosition({0, 0, 1});
  expectNear(child.transform().position(), {3, 0, 0});  // +Z turned to +X, scaled by 2
  expectNear(child.transform().lossyScale(), {2, 2, 2});
  expectNear(child.transform().forward(), {1, 0, 0});
  // Setting the world position solves back through the parent: (1, 5, 0) less the parent's (1, 0,
  // 0) is (0, 5, 0), the yaw leaves Y alone, and dividing by the scale 2 gives 2.5.
  child.transform().setPosition({1, 5, 0});
  expectNear(child.transform().localPosition(), {0, 2.5f, 0});
}

TEST(TransformTest, EulerAnglesRoundTripInDegrees) {
  // Results are compared component by component, so 350 has to come back as 350 and not as the
  // equivalent -10.
  const glm::vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 270, 0}, {10, 20, 30}, {350, 45, 5}};
  for (glm::vec3 e : cases) {
    glm::vec3 back = quatToEulerDegrees(eulerDegreesToQuat(e));
    expectNear(back, e);
  }
  // Yaw then pitch: 90 degrees of yaw turns forward to +X.
  expectNear(eulerDegreesToQuat({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
}

TEST(TransformTest, ReparentingKeepsWorldPoseOrLocalPose) {
  EngineFixture f;
  SceneObject& a = f.object("A");
  SceneObject& b = f.object("B");
  SceneObject& item = f.object("Item");
  a.transform().setPosition({10, 0, 0});
  item.transform().setPosition({1, 1, 1});
  item.transform().setParent(&a.transform(), true);
  expectNear(item.transform().position(), {1, 1, 1});
  expectNear(item.transform().localPosition(), {-9, 1, 1});
  // With false the local (-9, 1, 1) is kept; B stands at the origin, so the same numbers become
  // the world position.
  item.transform().setParent(&b.transform(), false);
  expectNear(item.transform().position(), {-9, 1, 1});
  EXPECT_EQ(a.transform().childCount(), 0);
  EXPECT_EQ(f.engine().roots().size(), 2u) << "Item is no longer a root";
  // A cycle is refused.
  b.transform().setParent(&item.transform());
  EXPECT_EQ(b.transform().parent(), nullptr);
}

TEST(TransformTest, SiblingOrderAndActivityFollowTheParent) {
  EngineFixture f;
  SceneObject& p = f.object("P");
  SceneObject& c1 = f.object("C1", &p);
  SceneObject& c2 = f.object("C2", &p);
  c2.transform().setAsFirstSibling();
  EXPECT_EQ(&p.transform().child(0), &c2.transform());
  EXPECT_EQ(c1.transform().siblingIndex(), 1);
  SceneObject& hidden = f.object("Hidden");
  hidden.setActive(false);
  c1.transform().setParent(&hidden.transform());
  EXPECT_FALSE(c1.activeInHierarchy());
  EXPECT_TRUE(c1.activeSelf());
}
