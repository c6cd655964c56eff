// Pose curves of clips: the animator turns and moves the named children over a clip's cycle,
// wraps with the clip, mixes states by their weights during a cross-fade, and refuses malformed
// curves with the reason.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "tests/support/EngineFixture.h"

using namespace eng;
using eng::testing::EngineFixture;

namespace {

// "Stand" holds the leg straight; "Step" swings it to 90 degrees about y at mid-cycle and back,
// and lifts the tail inside the body by 1 at the end of its cycle.
const char* kStepping = R"({
  "clips": {
    "Stand": {"length": 1, "loop": true, "curves": [{"path": "Leg", "rotation": [[0, 0, 0, 0]]}]},
    "Step": {"length": 1, "loop": true, "curves": [
      {"path": "Leg", "rotation": [[0.5, 0, 90, 0], [0, 0, 0, 0], [1, 0, 0, 0]]},
      {"path": "Body/Tail", "position": [[0, 0, 0, 0], [1, 0, 1, 0]]},
      {"path": "Missing", "rotation": [[0, 10, 0, 0]]}]}},
  "layers": [{"defaultState": "Step", "states": [{"name": "Step", "clip": "Step"},
                                                 {"name": "Stand", "clip": "Stand"}]}]})";

float yawOf(const Transform& t) {
  return quatToEulerDegrees(t.localRotation()).y;
}

class ClipPoseScene : public ::testing::Test {
 protected:
  ClipPoseScene() {
    f.setFrameSeconds(0.125);
    SceneObject& root = f.object("Creature");
    leg = &f.object("Leg", &root).transform();
    SceneObject& body = f.object("Body", &root);
    tail = &f.object("Tail", &body).transform();
    untouched = &f.object("Antenna", &root).transform();
    untouched->setLocalEulerAngles({0, 30, 0});
    animator = &root.addComponent<Animator>();
    animator->setController(AnimatorController::fromJson(Json::parse(kStepping)));
  }
  EngineFixture f;
  Transform *leg = nullptr, *tail = nullptr, *untouched = nullptr;
  Animator* animator = nullptr;
};

}  // namespace

TEST_F(ClipPoseScene, PartsFollowTheCurvesOverTheCycleAndWrapWithTheClip) {
  struct Case {
    double after;  // seconds since the last case
    float yaw, tailY;
  };
  // Keys are sorted by time; between keys the pose is interpolated; a loop starts over.
  for (Case c : {Case{0.25, 45, 0.25f}, Case{0.25, 90, 0.5f}, Case{0.375, 22.5f, 0.875f},
                 Case{0.375, 45, 0.25f}}) {
    SCOPED_TRACE(c.yaw);
    f.runSeconds(c.after);
    EXPECT_NEAR(yawOf(*leg), c.yaw, 0.01f);
    EXPECT_NEAR(tail->localPosition().y, c.tailY, 1e-4f);
  }
  EXPECT_NEAR(yawOf(*untouched), 30, 0.01f) << "a part no curve names keeps its pose";
}

TEST_F(ClipPoseScene, ACrossFadeMixesTheTwoStatesPosesByTheirWeights) {
  f.runSeconds(0.5);
  animator->crossFadeInFixedTime(Animator::stringToHash("Stand"), 1.0f);
  // Five frames on, the fade weighs "Stand" (leg at 0) and "Step" (at 0.125 of its second cycle,
  // 22.5 degrees) half and half.
  f.runSeconds(0.625);
  EXPECT_NEAR(yawOf(*leg), 11.25f, 0.05f);
  f.runSeconds(1.0);
  EXPECT_NEAR(yawOf(*leg), 0, 0.01f) << "after the fade only Stand's pose counts";
}

TEST(ClipPoseFile, MalformedCurvesAreRefusedWithTheReason) {
  struct Case {
    const char* json;
    const char* reason;
  };
  const Case cases[] = {
      {R"({"curves": [{"rotation": [[0, 1, 2, 3]]}]})", "needs a \"path\""},
      {R"({"curves": [{"path": "Leg"}]})", "neither position nor rotation"},
      {R"({"curves": [{"path": "Leg", "rotation": [[0, 1, 2]]}]})", "[time, x, y, z]"},
      {R"({"curves": [{"path": "Leg", "position": [[1.5, 0, 0, 0]]}]})", "outside 0..1"},
      {R"({"curves": [{"path": "Leg", "position": [[0, "up", 0, 0]]}]})", "holds numbers"},
      {R"({"curves": [{"path": "Leg", "position": []}]})", "needs a list"},
      {R"({"curves": {"path": "Leg"}})", "curves is a list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      AnimationClip::fromJson(Json::parse(c.json), "Walk");
      ADD_FAILURE() << "accepted";
    } catch (const FieldError& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr(c.reason));
      EXPECT_THAT(e.what(), ::testing::HasSubstr("Walk"));
    }
  }
}
