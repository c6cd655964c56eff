// The marker loader in the AR camera scene and in a creature scene.
#include <gtest/gtest.h>

#include "ar/AugmentedImageSceneLoader.h"
#include "platform/dialogs/DialogSystem.h"
#include "tests/ar/ArTestFixture.h"

namespace arbook {
namespace {

using eng::TrackingState;

// Feeds scripted image reports to the marker loader in real scenes and checks which scene becomes
// active. A report passes from the backend to the tracked image manager, which lists a new image
// as added in one frame and as updated in the next; the loader acts on the updated list. That is
// why tests run a frame or two between a report and its effect. Scenes must be loaded before
// loader() is called, since the loader comes with the scene.
struct SceneLoader : ::testing::Test {
  testing::ArFixture ar;
  // Refers into ar, so it has to be declared after it: members are initialised in order of
  // declaration.
  eng::Engine& engine = ar.engine.engine();

  // Searches afresh on every call, because a scene change replaces the loader; a reference kept
  // across a load would dangle. Throwing fails the test with a clear message instead of
  // dereferencing null.
  AugmentedImageSceneLoader& loader() {
    AugmentedImageSceneLoader* found = engine.findObjectOfType<AugmentedImageSceneLoader>(true);
    if (!found) throw std::runtime_error("the scene has no marker loader");
    return *found;
  }
};

TEST_F(SceneLoader, FirstTrackedImageOfTheUpdatedListLoadsWithTheLoadingIndicator) {
  ASSERT_TRUE(engine.loadSceneNow("ARCameraScene"));
  ar.engine.runFrames(1);
  EXPECT_EQ(loader().sceneName, "ARCameraScene");
  EXPECT_EQ(loader().loading, "Loading...");
  // Ant comes first but is only Limited, so it is passed over; Hornet is the first one tracked and
  // wins over Spider.
  ar.session->report("Ant", TrackingState::Limited);
  ar.session->report("Hornet", TrackingState::Tracking);
  ar.session->report("Spider", TrackingState::Tracking);
  ar.engine.runFrames(1);  // all three are added: nothing loads yet
  EXPECT_FALSE(loader().isLoading);
  ar.engine.runFrames(1);  // one event, updated list Ant, Hornet, Spider
  EXPECT_TRUE(loader().isLoading);
  eng::DialogSystem& dialogs = eng::NativeDialogs::system();
  EXPECT_TRUE(dialogs.activityShown());
  EXPECT_EQ(dialogs.activityTitle(), "");
  EXPECT_EQ(dialogs.activityText(), "Loading...");
  ar.engine.runFrames(2);
  EXPECT_EQ(engine.activeSceneName(), "Hornet");
  EXPECT_FALSE(ar.engine.logged("Scene \"Spider\""));
  EXPECT_FALSE(dialogs.activityShown());  // the creature scene's ResetCamera hid it
}

TEST_F(SceneLoader, LimitedTrackingLoadsNothingUntilTheImageIsTracked) {
  ASSERT_TRUE(engine.loadSceneNow("ARCameraScene"));
  ar.session->report("Hornet", TrackingState::Limited);
  ar.engine.runFrames(10);
  EXPECT_FALSE(loader().isLoading);
  EXPECT_EQ(engine.activeSceneName(), "ARCameraScene");
  ar.session->report("Hornet", TrackingState::Tracking);
  // One frame is enough here: the image was added long ago, so its new state arrives as an update.
  ar.engine.runFrames(1);
  EXPECT_TRUE(loader().isLoading);
  ar.engine.runFrames(2);
  EXPECT_EQ(engine.activeSceneName(), "Hornet");
}

TEST_F(SceneLoader, InACreatureSceneItsOwnMarkerNeverReloadsAnotherOneLoads) {
  ASSERT_TRUE(engine.loadSceneNow("Hornet"));
  ar.session->report("Hornet", TrackingState::Tracking);
  ar.engine.runFrames(10);
  EXPECT_FALSE(loader().isLoading);
  EXPECT_EQ(engine.activeSceneName(), "Hornet");
  // The single load is the test's own; ten frames of seeing its own marker add no second one.
  EXPECT_EQ(ar.engine.loggedCount("Loaded scene \"Hornet\""), 1u);

  ar.session->report("Ant", TrackingState::Tracking);
  // Leaves room for the frame that adds Ant, the one that updates it, and the scene change.
  ar.engine.runFrames(4);
  EXPECT_EQ(engine.activeSceneName(), "Ant");
}

TEST_F(SceneLoader, AMarkerThatNamesNoSceneLeavesTheSceneDeafToOthers) {
  ASSERT_TRUE(engine.loadSceneNow("ARCameraScene"));
  ar.session->report("Eagle", TrackingState::Tracking);  // no scene of that name
  ar.engine.runFrames(3);
  // The flag goes up for Eagle and stays up after the failed load. That keeps the loader from
  // trying again each frame, hence one log line, and also makes it ignore Hornet below.
  EXPECT_TRUE(loader().isLoading);
  EXPECT_EQ(ar.engine.loggedCount("Scene \"Eagle\" couldn't be loaded"), 1u);
  ar.session->report("Hornet", TrackingState::Tracking);
  ar.engine.runFrames(5);
  EXPECT_TRUE(loader().isLoading);
  EXPECT_EQ(engine.activeSceneName(), "ARCameraScene");
}

TEST_F(SceneLoader, StopsListeningWhenDestroyed) {
  ASSERT_TRUE(engine.loadSceneNow("ARCameraScene"));
  ar.engine.runFrames(1);
  eng::TrackedImageManager* manager = eng::TrackedImageManager::ofMainCamera();
  ASSERT_NE(manager, nullptr);
  // The one listener is the loader, so the count must fall to zero when it goes.
  EXPECT_EQ(manager->trackedImagesChanged.size(), 1u);
  eng::destroy(loader().sceneObject());
  // Lets the destruction be carried out before the listeners are counted again.
  ar.engine.runFrames(1);
  EXPECT_EQ(manager->trackedImagesChanged.size(), 0u);
}

}  // namespace
}  // namespace arbook
