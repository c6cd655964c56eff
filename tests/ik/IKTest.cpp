/*
 * Tests how look-at, full-body and offset components pose a small skeleton of scene objects. Each
 * test sets goals and weights on a component, runs frames so that it solves, and then reads the
 * bones' world positions or directions. The solvers work on top of the rest pose: offsets must not
 * add up from frame to frame, and switching a solver off must bring the rest pose back. The
 * amplifier moves the pelvis by way of the body solver, so that test adds both.
 */
#include <gtest/gtest.h>

#include "platform/ik/FullBodyBipedIK.h"
#include "platform/ik/LookAtIK.h"
#include "platform/ik/OffsetAmplifier.h"
#include "tests/support/EngineFixture.h"

using namespace eng;
using namespace arbook::ik;
using eng::testing::EngineFixture;

namespace {

void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The clamp is needed because rounding can push the dot product of two unit vectors just past 1,
// where acos gives NaN.
float degreesBetween(glm::vec3 a, glm::vec3 b) {
  return glm::degrees(
      std::acos(glm::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

// A small biped: a root, a pelvis one metre up, a straight left leg down to the ground and a head.
class Biped : public ::testing::Test {
 protected:
  // In world space the hip is at (0.1, 1, 0), the knee at (0.1, 0.5, 0), the foot at (0.1, 0, 0)
  // and the head at (0, 1.6, 0); the expected values below follow from these.
  Biped() {
    root = &f.object("Creature");
    pelvis = &f.object("Pelvis", root);
    pelvis->transform().setLocalPosition({0, 1, 0});
    hip = &f.object("Hip", pelvis);
    hip->transform().setLocalPosition({0.1f, 0, 0});
    knee = &f.object("Knee", hip);
    knee->transform().setLocalPosition({0, -0.5f, 0});
    foot = &f.object("Foot", knee);
    foot->transform().setLocalPosition({0, -0.5f, 0});
    head = &f.object("Head", pelvis);
    head->transform().setLocalPosition({0, 0.6f, 0});
  }
  FullBodyBipedIK& addBodySolver() {
    auto& ik = root->addComponent<FullBodyBipedIK>();
    ik.pelvis = pelvis->ref();
    ik.leftLeg = {hip->ref(), knee->ref(), foot->ref()};
    return ik;
  }
  EngineFixture f;
  SceneObject *root, *pelvis, *hip, *knee, *foot, *head;
};

}  // namespace

TEST_F(Biped, LookAtTurnsTheHeadByItsWeightWithoutPilingUp) {
  auto& look = head->addComponent<LookAtIK>();
  look.head = head->ref();
  // The target is level with the head, so the full turn is a plain 90 degrees sideways.
  look.target = {5, 1.6f, 0};  // to the right (+x) of a head facing +z
  look.positionWeight = 1;
  f.runFrames(3);
  expectNear(head->transform().forward(), {1, 0, 0});
  look.positionWeight = 0.5f;
  // Three frames, to catch a turn that starts from the last frame's result: half weight would then
  // give 45, 67.5 and 78.75 degrees instead of staying at 45.
  f.runFrames(3);
  EXPECT_NEAR(degreesBetween(head->transform().forward(), {0, 0, 1}), 45.0f, 0.1f);
  // The rest pose is back at once, with no frame run in between.
  look.setEnabled(false);
  expectNear(head->transform().forward(), {0, 0, 1}, 1e-5f);
}

TEST_F(Biped, LookAtSharesTheTurnWithTheSpine) {
  auto& look = head->addComponent<LookAtIK>();
  look.head = head->ref();
  look.spine = {pelvis->ref()};
  look.bodyWeight = 0.5f;
  look.target = {5, 1.6f, 0};
  look.positionWeight = 1;
  f.runFrames(1);
  float pelvisTurn = degreesBetween(pelvis->transform().forward(), {0, 0, 1});
  // Half of the 90-degree turn is about 45, and the limits leave room around it. The head makes up
  // the rest, so it still faces the target exactly.
  EXPECT_GT(pelvisTurn, 30.0f);
  EXPECT_LT(pelvisTurn, 60.0f);
  EXPECT_NEAR(
      degreesBetween(head->transform().forward(), look.target - head->transform().position()), 0.0f,
      0.1f);
}

TEST_F(Biped, FootEffectorBendsTheLegToReachItsGoal) {
  FullBodyBipedIK& ik = addBodySolver();
  // The goal is about 0.73 from the hip, less than the leg's full length of 1, so the knee has to
  // bend.
  ik.leftFootEffector.position = {0.1f, 0.3f, 0.2f};
  ik.leftFootEffector.positionWeight = 1;
  f.runFrames(2);
  expectNear(foot->transform().position(), {0.1f, 0.3f, 0.2f});
  EXPECT_NEAR(glm::length(knee->transform().position() - hip->transform().position()), 0.5f, 1e-4f)
      << "bones keep their lengths";
  // The goal lies 4 below the hip and the leg is 1 long, so the foot ends at height 0.
  ik.leftFootEffector.position = {0.1f, -3, 0};  // out of reach: the leg points at it
  f.runFrames(1);
  expectNear(foot->transform().position(), {0.1f, 0, 0}, 2e-3f);
  ik.setEnabled(false);
  expectNear(foot->transform().position(), {0.1f, 0, 0}, 1e-5f);
  expectNear(knee->transform().position(), {0.1f, 0.5f, 0}, 1e-5f);
}

TEST_F(Biped, BodyOffsetLowersThePelvisForOneSolveWhileThePlantedFootStays) {
  FullBodyBipedIK& ik = addBodySolver();
  ik.leftFootEffector.position = {0.1f, 0, 0};
  ik.leftFootEffector.positionWeight = 1;
  ik.bodyEffector.positionOffset = {0, -0.2f, 0};
  f.runFrames(1);
  expectNear(pelvis->transform().position(), {0, 0.8f, 0});
  expectNear(foot->transform().position(), {0.1f, 0, 0});
  // The hip is now 0.8 above the foot while the two bones measure 0.5 each, so the knee stands
  // sqrt(0.25 - 0.16) = 0.3 away from the line between them.
  EXPECT_GT(
      std::abs(knee->transform().position().z) + std::abs(knee->transform().position().x - 0.1f),
      0.1f)
      << "the knee bends out of the straight line";
  f.runFrames(1);
  expectNear(pelvis->transform().position(), {0, 1, 0});  // offsets last one solve
}

TEST_F(Biped, AmplifierSwaysThePelvisWithTheBodysJoltsByItsWeight) {
  addBodySolver();
  auto& amplifier = root->addComponent<OffsetAmplifier>();
  auto run = [&](float weight) {
    amplifier.weight = weight;
    root->transform().setPosition({0, 0, 0});
    // Switching off and on after the jump back to the origin makes the amplifier start afresh, so
    // the jump does not count as a jolt in the second run.
    amplifier.setEnabled(false);
    amplifier.setEnabled(true);
    f.runFrames(2);
    glm::vec3 sway{0.0f};
    for (int i = 0; i < 6; ++i) {  // a sudden walk along +z
      root->transform().setPosition(root->transform().position() + glm::vec3(0, 0, 0.05f));
      f.runFrames(1);
      // What is left after taking away the root's position and the pelvis's rest height is the
      // sway alone; the value of the sixth step is returned.
      sway = pelvis->transform().position() - root->transform().position() - glm::vec3(0, 1, 0);
    }
    return sway;
  };
  glm::vec3 full = run(1.0f);
  EXPECT_GT(full.z, 0.01f) << "pushed ahead by the jolt";
  EXPECT_LE(glm::length(full), amplifier.maxOffset + 1e-5f);
  glm::vec3 none = run(0.0f);
  EXPECT_NEAR(glm::length(none), 0.0f, 1e-5f);
}
