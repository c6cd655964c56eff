// The AR session inside the engine: events from the installed backend, the session object's
// life, the library, world poses through the session origin, and the vision backend end to end.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <opencv2/imgcodecs.hpp>

#include "platform/ar/ArSession.h"
#include "platform/ar/ArSessionOrigin.h"
#include "platform/ar/ArSystem.h"
#include "platform/ar/ScriptedArBackend.h"
#include "platform/ar/TrackedImageManager.h"
#include "platform/ar/VisionArBackend.h"
#include "platform/render/Camera.h"
#include "tests/platform_ar/SyntheticFrames.h"
#include "tests/platform_ar/VisionTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace eng {
namespace {

// Shared setup for the tests below. The scripted backend is held by shared pointer, so a test can
// install it in the engine and still feed it reports and ask whether it runs. Each change the
// manager announces is copied into events in order of arrival, which lets tests check single
// frames by index.
struct Session : ::testing::Test {
  testing::EngineFixture fixture;
  std::shared_ptr<ScriptedArBackend> scripted = std::make_shared<ScriptedArBackend>();
  std::vector<TrackedImagesChangedArgs> events;

  // Builds the origin with its image manager, a tagged main camera as its child, and the listener
  // that fills events. It neither installs a backend nor adds an ArSession; each test does that
  // itself, so it can leave one out.
  TrackedImageManager& rig(glm::vec3 at = glm::vec3(0.0f), glm::quat turn = glm::quat(1, 0, 0, 0)) {
    SceneObject& origin = fixture.object("Origin");
    origin.transform().setPositionAndRotation(at, turn);
    origin.addComponent<ArSessionOrigin>();
    auto& manager = origin.addComponent<TrackedImageManager>();
    SceneObject& camera = fixture.object("Camera", &origin);
    camera.setTag("MainCamera");
    camera.addComponent<Camera>();
    manager.trackedImagesChanged.add(
        [this](const TrackedImagesChangedArgs& changes) { events.push_back(changes); });
    return manager;
  }
};

TEST_F(Session, WithoutABackendThereIsNoSession) {
  EXPECT_FALSE(arSessionAvailable());
  installArBackend(fixture.engine(), scripted);
  // Availability follows from the installed backend alone; no ArSession object exists yet.
  EXPECT_TRUE(arSessionAvailable());
}

TEST_F(Session, ReportsAddedThenUpdatedEveryFrameThenRemovedWhileASessionObjectExists) {
  installArBackend(fixture.engine(), scripted);
  TrackedImageManager& manager = rig();
  scripted->report("Ant", TrackingState::Tracking);
  fixture.runFrames(3);
  EXPECT_TRUE(events.empty());  // no session object: nothing runs
  EXPECT_FALSE(scripted->running());

  SceneObject& session = fixture.object("Session");
  session.addComponent<ArSession>();
  // This replaces the Tracking report made before the session existed, so the first event has to
  // carry Limited.
  scripted->report("Ant", TrackingState::Limited);
  fixture.runFrames(1);
  ASSERT_EQ(events.size(), 1u);
  ASSERT_EQ(events[0].added.size(), 1u);
  EXPECT_EQ(events[0].added[0].trackingState, TrackingState::Limited);
  // The rig sets no library, so this is the manager's default one reaching the backend.
  EXPECT_TRUE(scripted->library().string().ends_with("markers/library.json"));
  scripted->report("Ant", TrackingState::Tracking);
  fixture.runFrames(2);
  // One event came from the first frame and one from each of the next two, 1 + 2 = 3, though only
  // a single report was made in between: a report stands until another replaces it.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_TRUE(events[1].added.empty());
  ASSERT_EQ(events[2].updated.size(), 1u);
  EXPECT_EQ(events[2].updated[0].trackingState, TrackingState::Tracking);
  ASSERT_EQ(manager.trackables().size(), 1u);

  // A state of None takes the image away: it arrives under removed, and the manager's trackables
  // no longer hold it.
  scripted->report("Ant", TrackingState::None);
  fixture.runFrames(1);
  ASSERT_EQ(events.back().removed.size(), 1u);
  EXPECT_EQ(events.back().removed[0].referenceImageName, "Ant");
  EXPECT_TRUE(manager.trackables().empty());

  scripted->report("Bee", TrackingState::Tracking);
  // A fresh report is still waiting here, so the backend must stop because its session object is
  // gone, not for want of images.
  fixture.engine().destroy(session);
  fixture.runFrames(2);
  EXPECT_FALSE(scripted->running());
}

TEST_F(Session, PosesArePlacedThroughTheSessionOrigin) {
  installArBackend(fixture.engine(), scripted);
  fixture.object("Session").addComponent<ArSession>();
  rig({1, 0, 0}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  scripted->report("Ant", TrackingState::Tracking, {0, 0, 1});
  fixture.runFrames(1);
  ASSERT_EQ(events.size(), 1u);
  // The quarter turn about y carries the reported (0, 0, 1) to (1, 0, 0), and the origin's own
  // position adds (1, 0, 0), giving (2, 0, 0). A turn about y leaves the up axis as it was, which
  // the next check relies on.
  EXPECT_LT(glm::length(events[0].added[0].position - glm::vec3(2, 0, 0)), 1e-5f);
  const glm::vec3 up = events[0].added[0].rotation * glm::vec3(0, 1, 0);
  EXPECT_LT(glm::length(up - glm::vec3(0, 1, 0)), 1e-5f);
}

TEST_F(Session, AMissingLibraryIsReportedOnce) {
  installArBackend(fixture.engine(), scripted);
  fixture.object("Session").addComponent<ArSession>();
  // The name is changed before the first frame runs. Three frames then have to yield one log line,
  // not one per frame.
  rig().referenceLibrary = "markers/none";
  fixture.runFrames(3);
  EXPECT_EQ(fixture.loggedCount("AR: no reference image library \"markers/none\""), 1u);
}

TEST_F(Session, VisionBackendTracksAPageFromAFolderOfFrames) {
  using namespace arbook::ar::vision;
  testing::TempDir frames;
  const cv::Size size{640, 480};
  const CameraIntrinsics camera = CameraIntrinsics::fromFieldOfView(size, 60);
  const ReferenceImage* hornet = nullptr;
  for (const ReferenceImage& image : arbook::ar::vision::testing::markerLibrary())
    if (image.name == "Hornet") hornet = &image;
  ASSERT_NE(hornet, nullptr);
  arbook::ar::vision::testing::ViewSettings view;
  view.tiltDegrees = 30;
  view.rollDegrees = 15;
  std::mt19937 rng(11);
  const auto truth = arbook::ar::vision::testing::renderView(*hornet, camera, size, view, rng);
  // All eight frames are the same picture, so the one true pose holds whichever of them the
  // backend has read.
  for (int n = 0; n < 8; ++n)
    cv::imwrite((frames.path() / ("f" + std::to_string(n) + ".png")).string(), truth.frame);

  VisionBackendOptions options;
  options.source = frames.path().string();
  options.cacheFolder = arbook::ar::vision::testing::sharedCacheFolder();
  installArBackend(fixture.engine(), std::make_shared<VisionArBackend>(options));
  fixture.object("Session").addComponent<ArSession>();
  rig();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Looks only at updates, so the image must have been added first and then followed with full
  // tracking in a later event.
  auto tracked = [&] {
    for (const auto& e : events)
      for (const auto& image : e.updated)
        if (image.trackingState == TrackingState::Tracking) return true;
    return false;
  };
  // The wait is bounded by real time instead of a frame count, with a short sleep between frames.
  // The assertion after the loop tells success from a timeout.
  while (!tracked() && std::chrono::steady_clock::now() < deadline) {
    fixture.runFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(tracked());
  ASSERT_EQ(events.front().added.size(), 1u);
  // This refers into the events vector, so no further frame may run while it is in use: a new
  // event could move the elements.
  const TrackedImage& seen = events.front().added[0];
  EXPECT_EQ(seen.referenceImageName, "Hornet");
  // Our camera looks along +z with y up; the vision camera's y points down.
  const cv::Vec3d& t = truth.pose.translation;
  // The rig stands at the world origin unturned, so the world position can be compared with the
  // camera-relative truth once y is negated.
  EXPECT_LT(glm::length(seen.position - glm::vec3(t[0], -t[1], t[2])), 0.01f);
  // The page faces the camera: the image's up (out of the page) points back toward it.
  const glm::vec3 outOfPage = seen.rotation * glm::vec3(0, 1, 0);
  // Looking straight at a page would give -1; the 30 degree tilt brings it to about -cos 30 =
  // -0.87, so the bound of -0.7 leaves some room yet still fails for a page facing away.
  EXPECT_LT(glm::dot(outOfPage, glm::normalize(seen.position)), -0.7f);
  // And the page's top is up in the view: the image's forward (up the page) has y > 0.
  EXPECT_GT((seen.rotation * glm::vec3(0, 0, 1)).y, 0.5f);
}

}  // namespace
}  // namespace eng
