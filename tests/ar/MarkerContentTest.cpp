// Placing content on markers: the creature tracker, the origin-moving tracker, the
// show-on-marker tracker and the anchor that follows them.
#include <gtest/gtest.h>

#include "ar/AugmentedImageTracker.h"
#include "ar/AugmentedImageTrackerAppearAt.h"
#include "ar/AugmentedImageTrackerScene.h"
#include "ar/MarkerAnchor.h"
#include "platform/render/MeshRenderer.h"
#include "tests/ar/ArTestFixture.h"

namespace arbook {
namespace {

using eng::TrackingState;
using testing::expectNear;
using testing::expectSameRotation;

// The axis mixes x and y, so neither an identity rotation nor a pure yaw can pass for it. It is
// normalised because angleAxis expects a unit axis.
const glm::quat kTilted = glm::angleAxis(glm::radians(40.0f), glm::normalize(glm::vec3(1, 2, 0)));

// Reports are only read when a frame runs, so each one is followed by runFrames before the checks.
// World positions are the reported ones plus the rig's offset: session (0, 0, 0.3) becomes (1, 0,
// 0.3), and the later (0.1, 0, 0.3) becomes (1.1, 0, 0.3).
TEST(AugmentedImageTracker, PutsTheCharacterOnItsMarkerInWorldSpaceAndAnchorsTheContent) {
  testing::ArFixture ar;
  ar.rig(glm::vec3(1, 0, 0));  // session space is one metre to the right of the world's origin
  eng::SceneObject& hornet = ar.engine.object("Hornet");
  eng::SceneObject& model = ar.engine.object("Model", &hornet);
  auto& anchor = model.addComponent<MarkerAnchor>();
  auto& tracker = hornet.addComponent<AugmentedImageTracker>();
  tracker.markerName = "Hornet";
  ar.engine.runFrames(1);
  EXPECT_EQ(tracker.character, eng::ObjectRef(model));  // the first MarkerAnchor's object
  // From here the tracker moves its own object instead of the child it picked by default, and the
  // anchor is expected to point at that object too.
  tracker.character = hornet;

  // A marker of another name arrives in the same frame. If names were not compared, the object
  // could end up at z = 5.
  ar.session->report("Spider", TrackingState::Tracking, {0, 0, 5});
  ar.session->report("Hornet", TrackingState::Limited, {0, 0, 0.3f}, kTilted);
  ar.engine.runFrames(1);  // added, with limited tracking: placed all the same
  expectNear(hornet.transform().position(), {1, 0, 0.3f});
  expectSameRotation(hornet.transform().rotation(), kTilted);
  EXPECT_EQ(anchor.anchor, eng::ObjectRef(hornet));
  EXPECT_EQ(tracker.sceneName, "Hornet");
  ar.session->report("Hornet", TrackingState::Tracking, {0.1f, 0, 0.3f});
  ar.engine.runFrames(1);  // updated
  expectNear(hornet.transform().position(), {1.1f, 0, 0.3f});
}

// The expected place is the camera's position plus (0, -1, 1): (0, 1, -10) gives (0, 0, -9). The
// object starts tilted so that the check on the identity rotation proves that the rotation is
// reset, not merely left alone.
TEST(AugmentedImageTracker, WithoutASessionStandsInFrontOfTheCamera) {
  testing::ArFixture ar(false);
  eng::SceneObject& camera = ar.engine.object("Camera");
  camera.setTag("MainCamera");
  camera.addComponent<eng::Camera>();
  camera.transform().setPosition({0, 1, -10});
  eng::SceneObject& hornet = ar.engine.object("Hornet");
  hornet.transform().setRotation(kTilted);
  auto& anchor = ar.engine.object("Model", &hornet).addComponent<MarkerAnchor>();
  auto& tracker = hornet.addComponent<AugmentedImageTracker>();
  tracker.character = hornet;
  ar.engine.runFrames(1);
  expectNear(hornet.transform().position(), {0, 0, -9});
  expectSameRotation(hornet.transform().rotation(), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(anchor.anchor, eng::ObjectRef(hornet));
}

// The content keeps its world position and the session origin moves under it. With an unturned
// camera, content at (2, 0, 0) that must appear at (0, -0.2, 0.5) puts the camera at (2, 0.2,
// -0.5).
TEST(AugmentedImageTrackerAppearAt, MovesTheOriginSoTheContentAppearsOnTheMarker) {
  testing::ArFixture ar;
  ar.rig();
  eng::SceneObject& content = ar.engine.object("Battle");
  content.transform().setPosition({2, 0, 0});
  eng::SceneObject& child = ar.engine.object("Arena", &content);
  auto& tracker = content.addComponent<AugmentedImageTrackerAppearAt>();
  tracker.markerName = "StickInsect";
  ar.engine.runFrames(1);

  ar.session->report("StickInsect", TrackingState::Tracking, {0, -0.2f, 0.5f}, kTilted);
  // This is a reference, so the checks below read the camera's pose after the frame has moved the
  // origin.
  eng::Transform& camera = eng::Camera::main()->transform();
  ar.engine.runFrames(1);
  expectNear(content.transform().position(), {2, 0, 0});  // the content itself stays
  // Seen from the moved camera, the content is where the marker was.
  expectNear(camera.inverseTransformPoint(content.transform().position()), {0, -0.2f, 0.5f});
  // The marker was reported tilted, yet the camera sees the content unturned: the tilt does not go
  // into the origin, it goes to the child.
  expectSameRotation(glm::inverse(camera.rotation()) * content.transform().rotation(),
                     glm::quat(1, 0, 0, 0));
  // The child takes the marker's rotation as reported (before the origin moved).
  expectSameRotation(child.transform().rotation(), kTilted);
}

// The renderer sits on a child, so hiding and showing must reach below the object that carries the
// tracker. The first frame has no report and leaves the mesh hidden.
TEST(AugmentedImageTrackerScene, HidesMeshesUntilItsMarkerIsReported) {
  testing::ArFixture ar;
  ar.rig();
  eng::SceneObject& eagle = ar.engine.object("Eagle");
  eng::SceneObject& body = ar.engine.object("Body", &eagle);
  eng::MeshRenderer* mesh = &body.addComponent<eng::MeshRenderer>();
  auto& shower = eagle.addComponent<AugmentedImageTrackerScene>();
  shower.markerName = "Eagle";
  ar.engine.runFrames(1);
  EXPECT_FALSE(mesh->enabled());

  // The rows depend on their order, because the tracked flag left by one row is the starting state
  // of the next.
  struct Step {
    TrackingState state;
    bool trackedAfter;
    bool meshShown;
  };
  // From hidden: limited shows and marks tracked; tracking while tracked shows and clears it;
  // tracking while not tracked only moves.
  const Step steps[] = {{TrackingState::Tracking, false, false},
                        {TrackingState::Limited, true, true},
                        {TrackingState::Tracking, false, true}};
  // The depth grows with each step (0.4, 0.5, 0.6), so a step that failed to move the object would
  // still show the previous depth.
  float z = 0.3f;
  for (const Step& step : steps) {
    // Hiding the mesh again makes meshShown tell whether this very report showed it, not an
    // earlier one.
    mesh->setEnabled(false);
    ar.session->report("Eagle", step.state, {0, 0, z += 0.1f});
    // Clearing the log ties the message found below to this step alone.
    eng::Log::clear();
    ar.engine.runFrames(1);
    EXPECT_EQ(shower.tracked, step.trackedAfter);
    EXPECT_EQ(mesh->enabled(), step.meshShown);
    EXPECT_TRUE(ar.engine.logged("MARKER WITH EAGLE FOUND!!!!"));
    expectNear(eagle.transform().position(), {0, 0, z});
  }
}

// The renderer is disabled and its object inactive, so a search that skipped inactive children
// would miss it. The camera stands at the world's origin, which makes the expected position the
// bare offset (0, -1, 1).
TEST(AugmentedImageTrackerScene, WithoutASessionShowsEveryMeshInFrontOfTheCamera) {
  testing::ArFixture ar(false);
  eng::SceneObject& camera = ar.engine.object("Camera");
  camera.setTag("MainCamera");
  camera.addComponent<eng::Camera>();
  eng::SceneObject& eagle = ar.engine.object("Eagle");
  eng::SceneObject& hidden = ar.engine.object("Hidden", &eagle);
  eng::MeshRenderer* mesh = &hidden.addComponent<eng::MeshRenderer>();
  mesh->setEnabled(false);
  hidden.setActive(false);
  eagle.addComponent<AugmentedImageTrackerScene>();
  ar.engine.runFrames(1);
  EXPECT_TRUE(mesh->enabled());
  expectNear(eagle.transform().position(), {0, -1, 1});
}

// Members are built in the order they are declared: the engine first, then the two objects made in
// it, then the component on the content. Moving ar below the others would use it before it exists.
struct MarkerAnchorTest : ::testing::Test {
  testing::ArFixture ar{false};
  eng::SceneObject& anchorObject = ar.engine.object("Character");
  eng::SceneObject& content = ar.engine.object("Model");
  MarkerAnchor& anchor = content.addComponent<MarkerAnchor>();

  // Assigning after the first frame keeps the value independent of whatever Start stores in the
  // field. Tests set the lock flags before calling this.
  void pointAtCharacter() {
    ar.engine.runFrames(1);  // Start: the anchor is the content itself
    anchor.anchor = anchorObject;
  }
};

// The anchor is turned 50 degrees about y and then pitched 30 degrees about its own x. Only the 50
// degrees may arrive at the content, and one second gives the gradual turn time to settle.
TEST_F(MarkerAnchorTest, WithLockToWorldYSettlesToTheAnchorsYawOnly) {
  anchor.lockToWorldY = true;
  pointAtCharacter();
  const glm::quat yaw = glm::angleAxis(glm::radians(50.0f), glm::vec3(0, 1, 0));
  anchorObject.transform().setRotation(yaw *
                                       glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0)));
  ar.engine.runSeconds(1.0);
  expectSameRotation(content.transform().rotation(), yaw);
}

// At 60 frames a second one frame covers 2/60 of the one metre, about 0.033. The turn goes faster:
// two frames at 45/60 each leave 1/4 x 1/4 = 1/16 of 30 degrees, just under 2 degrees, which is
// why the last comparison is given its own tolerance.
TEST_F(MarkerAnchorTest, MovesTowardTheAnchorByTwiceTheFrameTime) {
  pointAtCharacter();
  anchorObject.transform().setPosition({1, 0, 0});
  ar.engine.runFrames(1);
  expectNear(content.transform().position(), {2.0f / 60.0f, 0, 0});
  const glm::quat turned = glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));
  anchorObject.transform().setRotation(turned);
  ar.engine.runFrames(2);  // 45/60 of the way, twice: nearly there, with the full tilt
  expectSameRotation(content.transform().rotation(), turned, 0.01f);
}

// The anchor is a metre away and five frames would carry unlocked content visibly toward it, so
// staying at zero shows that the lock stops the movement.
TEST_F(MarkerAnchorTest, WithLockToAnchorOnlyTurns) {
  anchor.lockToAnchor = true;
  pointAtCharacter();
  anchorObject.transform().setPosition({1, 0, 0});
  ar.engine.runFrames(5);
  expectNear(content.transform().position(), {0, 0, 0});
}

// Two frames run after the anchor is gone, and a count of exactly one shows that the message is
// not repeated each frame. The object that carried the component must survive.
TEST_F(MarkerAnchorTest, GoneAnchorLogsAndRemovesTheComponentOnly) {
  pointAtCharacter();
  eng::destroy(anchorObject);
  ar.engine.runFrames(2);
  EXPECT_EQ(ar.engine.loggedCount("MarkerAnchor has no anchor"), 1u);
  EXPECT_EQ(content.getComponent<MarkerAnchor>(), nullptr);
  EXPECT_FALSE(content.destroyed());
}

}  // namespace
}  // namespace arbook
