// The share page's preview: it waits for the snapshot file, retrying every half second, then shows
// it, slides the page in and hides the activity indicator.
#include "snapshots/snapShotLoader.h"

#include <gtest/gtest.h>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

#include "platform/dialogs/DialogSystem.h"
#include "platform/engine/Engine.h"
#include "snapshots/Snapshot.h"
#include "tests/support/EngineFixture.h"
#include "tests/web/WebFixture.h"

namespace arbook {
namespace {

TEST(SnapshotPreview, RetriesUntilTheFileLoadsThenShowsItAndSlidesThePageIn) {
  eng::testing::EngineFixture app;
  auto& page = app.add<ui::TweenPosition>("SharePage");
  page.from = {0, 900, 0}, page.to = {0, 0, 0}, page.duration = 0.5f;
  page.setEnabled(false);
  eng::SceneObject& shot = app.object("Snapshot");
  auto& picture = shot.addComponent<ui::UITexture>();
  auto& loader = shot.addComponent<snapShotLoader>();
  loader.window = page;
  app.runFrames(1);
  EXPECT_EQ(loader.snapShotTexture.get(), &picture);

  eng::NativeDialogs::showActivity("", "Wait");
  shot.sendMessage("OnScreenShot");
  auto settle = [&](double seconds) {
    for (double t = 0; t < seconds; t += 0.1) {
      eng::testweb::letRequestsFinish(app.engine());
      app.runSeconds(0.1);
    }
  };
  settle(1.6);  // three tries at a file that is not there yet
  EXPECT_EQ(loader.url, "file://" + snapshotFile().string());
  EXPECT_EQ(picture.mainTexture(), nullptr);
  EXPECT_TRUE(eng::NativeDialogs::system().activityShown());
  EXPECT_FALSE(page.isPlaying());

  ASSERT_TRUE(
      cv::imwrite(snapshotFile().string(), cv::Mat(36, 64, CV_8UC3, cv::Scalar(0, 0, 255))));
  settle(1.0);
  ASSERT_NE(picture.mainTexture(), nullptr);
  EXPECT_EQ(picture.mainTexture()->width, 64);
  EXPECT_EQ(picture.mainTexture()->height, 36);
  EXPECT_EQ(picture.mainTexture()->rgba[0], 255);  // red, as saved
  EXPECT_EQ(page.direction(), ui::Direction::Forward);
  EXPECT_FALSE(eng::NativeDialogs::system().activityShown());
}

}  // namespace
}  // namespace arbook
