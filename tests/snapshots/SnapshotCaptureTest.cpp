// Snapshots drawn by the offscreen renderer: the capture holds the 3D view without the controls
// the UI camera draws, at the screen's size, as RGB; the panels' capture variants; the creature
// camera's render texture shown on a UI texture.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include <opencv2/imgcodecs.hpp>

#include "app/SettingsController.h"
#include "app/settingsController.h"
#include "platform/dialogs/DialogSystem.h"
#include "platform/engine/Registry.h"
#include "platform/engine/StoredSettings.h"
#include "platform/engine/Time.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/RgbImage.h"
#include "platform/ui/UITexture.h"
#include "snapshots/CreateRenderTexture.h"
#include "snapshots/GrabRenderTexture.h"
#include "snapshots/Snapshot.h"
#include "tests/render/PixelRig.h"

namespace arbook {

// Stands in for the share page's preview: notes when "OnScreenShot" came and what stood then.
class PreviewRecorder : public eng::Component {
 public:
  int shots = 0;
  std::uint64_t frame = 0;
  bool uiCameraOn = false;
  bool fileThere = false;
  eng::Ref<eng::Camera> uiCamera;
  void OnScreenShot() {
    ++shots;
    frame = eng::Time::frameCount();
    uiCameraOn = uiCamera && uiCamera->enabled();
    fileThere = std::filesystem::exists(snapshotFile());
  }
};
REGISTER_PROGRAM_COMPONENT(PreviewRecorder,
                           handler("OnScreenShot", &PreviewRecorder::OnScreenShot));

namespace {

using eng::testing::PixelRig;

const glm::ivec3 kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};
constexpr int kUILayer = 5;
constexpr int kWidth = 64, kHeight = 48;  // not square: width and height cannot be swapped

glm::ivec3 at(const cv::Mat& image, int x, int y) {
  // PNG rows run from the top; the screen's from the bottom. OpenCV keeps BGR.
  const cv::Vec3b p = image.at<cv::Vec3b>(image.rows - 1 - y, x);
  return {p[2], p[1], p[0]};
}

// A 3D camera seeing a red creature on blue, and a UI camera (tagged "GUICamera", clearing only
// depth) drawing a white control over the creature's middle and another over the background.
class SnapshotCaptureTest : public ::testing::Test {
 protected:
  SnapshotCaptureTest() {
    rig.camera("AR", ~(1 << kUILayer), 0, {0, 0, 1, 1});
    creature = &rig.quad("Creature", {0, 0}, {24, 24}, {1, 0, 0, 1});
    uiCamera = &rig.camera("UI", 1 << kUILayer, 1);
    uiCamera->clearFlags = eng::CameraClearFlags::Depth;
    uiCamera->sceneObject().setTag("GUICamera");
    rig.quad("Control", {0, 0}, {8, 8}, {1, 1, 1, 1}, nullptr, kUILayer);
    rig.quad("Gear", {-26, 18}, {8, 8}, {1, 1, 1, 1}, nullptr, kUILayer);
    eng::SceneObject& image = rig.object("Snapshot");
    image.setTag("snapshot");
    preview = &image.addComponent<PreviewRecorder>();
    preview->uiCamera = *uiCamera;
  }
  template <class Panel>
  Panel& panel() {
    Panel& p = rig.add<Panel>("Settings");
    rig.runFrames(1);
    return p;
  }
  // Runs frames until the preview is told (at most `limit`); the number of frames it took.
  int framesUntilPreview(int limit = 10) {
    for (int n = 1; n <= limit; ++n) {
      rig.runFrames(1);
      if (preview->shots) return n;
    }
    return -1;
  }
  cv::Mat snapshot() { return cv::imread(snapshotFile().string(), cv::IMREAD_UNCHANGED); }
  eng::DialogSystem& dialogs() { return eng::NativeDialogs::system(); }

  PixelRig rig{kWidth, kHeight};
  eng::MeshRenderer* creature = nullptr;
  eng::Camera* uiCamera = nullptr;
  PreviewRecorder* preview = nullptr;
};

TEST_F(SnapshotCaptureTest,
       CaptureIsTheScreenSizedRgb3DViewWithoutTheControlsThenThePreviewIsTold) {
  ASSERT_TRUE(rig.offscreen()) << "no OpenGL 3.3 through EGL";
  SettingsController& settings = panel<SettingsController>();
  ASSERT_EQ(settings.UICamera_.get(), uiCamera);
  EXPECT_PIXEL(rig, 32, 24, kWhite);  // the control is on screen before
  eng::Settings::setInt("Screenshot", 0);
  ASSERT_TRUE(eng::writeFileBytes(snapshotFile(), {1, 2, 3}));  // an old snapshot

  const std::uint64_t start = eng::Time::frameCount();
  settings.OnSnapshot();
  EXPECT_FALSE(eng::Settings::hasKey("Screenshot")) << "a new snapshot is not saved yet";
  EXPECT_TRUE(dialogs().activityShown());
  EXPECT_EQ(dialogs().activityTitle(), "");
  EXPECT_EQ(dialogs().activityText(), settings.wait);
  EXPECT_FALSE(uiCamera->enabled());
  EXPECT_FALSE(std::filesystem::exists(snapshotFile())) << "the old file goes at once";

  // Read back at the first frame's end, written at the second, camera on at the third, the
  // preview told at the fourth.
  ASSERT_EQ(framesUntilPreview(), 4);
  EXPECT_EQ(preview->frame, start + 4);
  EXPECT_TRUE(preview->uiCameraOn);
  EXPECT_TRUE(preview->fileThere);

  const cv::Mat shot = snapshot();
  ASSERT_FALSE(shot.empty());
  EXPECT_EQ(shot.cols, kWidth);
  EXPECT_EQ(shot.rows, kHeight);
  EXPECT_EQ(shot.channels(), 3) << "RGB without alpha";
  EXPECT_TRUE(eng::testing::near(at(shot, 32, 24), kRed)) << "the creature, not the control";
  EXPECT_TRUE(eng::testing::near(at(shot, 32 - 10, 24), kRed));
  EXPECT_TRUE(eng::testing::near(at(shot, 6, 42), kBlue)) << "the background, not the gear";
  EXPECT_TRUE(eng::testing::near(at(shot, 62, 2), kBlue));
  // The indicator is drawn over the screen (the preview hides it), yet is not in the capture.
  EXPECT_TRUE(dialogs().activityShown());
  EXPECT_FALSE(eng::testing::near(rig.pixel(32, 24), kWhite));
  dialogs().hideActivity();
  rig.runFrames(1);
  EXPECT_PIXEL(rig, 32, 24, kWhite);  // the controls are back on screen
}

TEST_F(SnapshotCaptureTest, SecondCaptureReplacesTheFirstAndADoubleTapStillLeavesTheControlsOut) {
  ASSERT_TRUE(rig.offscreen()) << "no OpenGL 3.3 through EGL";
  SettingsController& settings = panel<SettingsController>();
  settings.OnSnapshot();
  ASSERT_GT(framesUntilPreview(), 0);
  ASSERT_TRUE(eng::testing::near(at(snapshot(), 32, 24), kRed));

  creature->material()->color = {0, 1, 0, 1};
  preview->shots = 0;
  settings.OnSnapshot();
  rig.runFrames(2);
  settings.OnSnapshot();  // pressed again while the first is being taken
  ASSERT_GT(framesUntilPreview(), 0);
  rig.runFrames(6);
  EXPECT_EQ(preview->shots, 1) << "the tap during a capture takes nothing";
  const cv::Mat shot = snapshot();
  EXPECT_TRUE(eng::testing::near(at(shot, 32, 24), kGreen));
  EXPECT_TRUE(uiCamera->enabled());
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(snapshotFile().parent_path()))
    files += entry.path().extension() == ".png";
  EXPECT_EQ(files, 1);
}

TEST_F(SnapshotCaptureTest, PanelsCaptureWithOrWithoutTheIndicatorAndNothingWithoutAUICamera) {
  ASSERT_TRUE(rig.offscreen()) << "no OpenGL 3.3 through EGL";
  struct Case {
    const char* name;
    bool simplePanel, uiCamera;
    bool indicator, file;
  } cases[] = {
      {"settings panel", false, true, true, true},
      {"simple panel", true, true, false, true},
      {"settings panel without a UI camera", false, false, true, false},
      {"simple panel without a UI camera", true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs().hideActivity();
    preview->shots = 0;
    std::filesystem::remove(snapshotFile());
    uiCamera->sceneObject().setTag(c.uiCamera ? "GUICamera" : "Untagged");
    if (c.simplePanel) {
      settingsController& p = panel<settingsController>();
      p.OnSnapShotSender();
    } else {
      SettingsController& p = panel<SettingsController>();
      p.OnSnapshot();
    }
    rig.runFrames(8);
    EXPECT_EQ(dialogs().activityShown(), c.indicator);
    EXPECT_EQ(std::filesystem::exists(snapshotFile()), c.file);
    EXPECT_EQ(preview->shots, c.file ? 1 : 0);
    EXPECT_TRUE(uiCamera->enabled());
    EXPECT_FALSE(snapshotCaptureRunning());
  }
}

TEST_F(SnapshotCaptureTest, UICameraComesBackWhenThePanelGoesAwayDuringACapture) {
  ASSERT_TRUE(rig.offscreen()) << "no OpenGL 3.3 through EGL";
  SettingsController& settings = panel<SettingsController>();
  settings.OnSnapshot();
  ASSERT_FALSE(uiCamera->enabled());
  eng::destroy(settings.sceneObject().ref());
  rig.runFrames(2);
  EXPECT_TRUE(uiCamera->enabled());
  EXPECT_FALSE(snapshotCaptureRunning());
  EXPECT_EQ(preview->shots, 0);
}

TEST(CreatureRenderTexture, TheInsectCameraDrawsIntoItsOwnTextureWhichTheUITextureShows) {
  PixelRig rig(kWidth, kHeight);
  ASSERT_TRUE(rig.offscreen()) << "no OpenGL 3.3 through EGL";
  // The creature camera (tagged "InsectCamera") sees a green creature on layer 31; a picture it
  // drew into before is replaced. The UI shows its texture over the left half of the screen.
  eng::Camera& insect = rig.camera("Insect", 1 << 31, 0, {0, 0, 0, 0});
  insect.sceneObject().setTag("InsectCamera");
  const int old = eng::RenderTexture::create(8, 8, 0);
  insect.targetTexture = old;
  rig.quad("Creature", {0, 0}, {16, 16}, {0, 1, 0, 1}, nullptr, 31);
  rig.camera("UI", 1 << kUILayer, 5, {0, 0, 1, 1});
  eng::SceneObject& view = rig.object("View");
  view.setLayer(kUILayer);
  view.transform().setPosition({-16, 0, 0});
  auto& shown = view.addComponent<ui::UITexture>();
  shown.width = 32, shown.height = kHeight;
  shown.uvRect = {0.25f, 0, 0.5f, 1};  // the middle of the picture, where the creature is
  auto& grab = view.addComponent<GrabRenderTexture>();
  auto& create = insect.sceneObject().addComponent<CreateRenderTexture>();

  EXPECT_FALSE(eng::RenderTexture::exists(old));
  const int made = insect.targetTexture;
  const eng::RenderTextureInfo* info = eng::RenderTexture::info(made);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->width, kWidth);
  EXPECT_EQ(info->height, kHeight);
  EXPECT_EQ(info->depthBits, 16);
  EXPECT_EQ(info->format, eng::RenderTextureFormat::ARGB32);

  rig.runFrames(2);
  EXPECT_EQ(grab.currentRT, made);
  EXPECT_EQ(shown.renderTexture, made);
  EXPECT_PIXEL(rig, 16, 24, kGreen);  // the creature, through the UI texture
  EXPECT_PIXEL(rig, 48, 24, kBlue);   // the UI camera's background beside it

  eng::destroy(&create);
  rig.runFrames(1);
  EXPECT_FALSE(eng::RenderTexture::exists(made)) << "the texture goes with its component";
}

}  // namespace
}  // namespace arbook
