/*
 * Checks how frames are read back as pixels and how render textures are created, drawn into and
 * released. The capture tests set the engine's screen size and run one frame, so that the render
 * backend learns the size, then read back through saveScreenshot, RgbTexture or a scenario script
 * and compare sizes or pixels. Where exact positions matter, a backend whose pixels encode their
 * own coordinates replaces the fixture's one. Screen and picture rows count from the bottom, PNG
 * and texture rows from the top, so expected rows flip between the two.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <opencv2/imgcodecs.hpp>

#include "platform/engine/Resources.h"
#include "platform/engine/ScenarioRunner.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/RgbTexture.h"
#include "tests/support/EngineFixture.h"

using namespace eng;
using eng::testing::EngineFixture;
using eng::testing::TempDir;

namespace {

// A screen whose every pixel tells where it is: red is x, green is y (from the bottom row).
class CoordinateScreen : public RenderBackend {
 public:
  std::string name() const override { return "coordinates"; }
  bool draws() const override { return false; }
  void drawFrame(const DrawList& frame) override {
    // The size is 0 by 0 until a frame is drawn, and readScreen clips to it, so a test has to run
    // a frame before it reads.
    width_ = frame.screenWidth, height_ = frame.screenHeight;
  }
  RgbImage readScreen(PixelArea area) override {
    area = area.clippedTo(width_, height_);
    RgbImage image(area.width, area.height);
    for (int y = 0; y < area.height; ++y)
      for (int x = 0; x < area.width; ++x) {
        // The cast wraps at 256, so a pixel names its place uniquely only on screens up to 256
        // wide and high; the tests use 40x30 and 4x3.
        image.at(x, y)[0] = std::uint8_t(area.x + x);
        image.at(x, y)[1] = std::uint8_t(area.y + y);
        // A constant non-zero blue tells a pixel that was read from one left black, even at (0,
        // 0), where red and green are both 0.
        image.at(x, y)[2] = 7;
      }
    return image;
  }
  RgbaImage readRenderTexture(int) override { return {}; }

 private:
  int width_ = 0, height_ = 0;
};

cv::Mat readPng(const std::filesystem::path& file) {
  // IMREAD_UNCHANGED keeps the stored channel count, so a PNG with alpha would show up as four
  // channels. A file that cannot be read gives an empty Mat, not an exception.
  return cv::imread(file.string(), cv::IMREAD_UNCHANGED);
}

}  // namespace

TEST(ScreenCapture, NullScreenshotIsAnRgbFrameOfTheScreenSizeAtCaptureTime) {
  EngineFixture f;
  TempDir dir;
  // Two sizes on one engine show that the capture follows the current size, not the one at start.
  for (auto [w, h] : {std::pair{320, 200}, std::pair{160, 90}}) {
    f.engine().screen().width = w, f.engine().screen().height = h;
    f.runFrames(1);
    const auto file = dir.path() / ("shot" + std::to_string(w) + ".png");
    ASSERT_TRUE(saveScreenshot(file));
    cv::Mat image = readPng(file);
    ASSERT_FALSE(image.empty());
    EXPECT_EQ(image.cols, w);
    EXPECT_EQ(image.rows, h);
    EXPECT_EQ(image.channels(), 3);
  }
}

TEST(ScreenCapture, ReadPixelsPlacesTheScreenRectangleAtTheDestinationAndClipsToBoth) {
  EngineFixture f;
  f.engine().screen().width = 40, f.engine().screen().height = 30;
  RenderSystem::current()->useBackend(std::make_shared<CoordinateScreen>());
  f.runFrames(1);
  // The expected screen pixel is source corner + picture pixel - destination. With source (10, 5)
  // and destination (2, 3), picture pixel (9, 10) gives x = 10 + 9 - 2 = 17 and y = 5 + 10 - 3 =
  // 12.
  struct Case {
    PixelArea source;
    int destX, destY;
    // A picture pixel and the screen pixel expected there (-1: left black).
    int px, py, sx, sy;
  } cases[] = {
      {{0, 0, 40, 30}, 0, 0, 5, 6, 5, 6},
      {{10, 5, 8, 8}, 2, 3, 2, 3, 10, 5},      // the source's corner lands at the destination
      {{10, 5, 8, 8}, 2, 3, 9, 10, 17, 12},    // its far corner
      {{10, 5, 8, 8}, 2, 3, 1, 3, -1, -1},     // left of the destination stays black
      {{35, 25, 10, 10}, 0, 0, 4, 4, 39, 29},  // the screen's top-right corner
      {{35, 25, 10, 10}, 0, 0, 5, 5, -1, -1},  // beyond the screen: nothing read
      {{-3, 0, 10, 10}, 0, 0, 3, 0, 0, 0},     // left of the screen: the picture starts later
      {{0, 0, 20, 20}, -5, 0, 0, 0, 5, 0},     // left of the picture: the source starts later
  };
  for (const Case& c : cases) {
    // A new picture for each case, so pixels copied by an earlier one cannot hide a missing copy.
    RgbTexture picture(12, 12);
    ASSERT_TRUE(picture.readPixels(c.source, c.destX, c.destY));
    const std::uint8_t* p = picture.pixels().at(c.px, c.py);
    if (c.sx < 0) {
      EXPECT_EQ(p[2], 0) << "picture pixel " << c.px << "," << c.py << " should stay black";
    } else {
      EXPECT_EQ(p[0], c.sx) << "picture pixel " << c.px << "," << c.py;
      EXPECT_EQ(p[1], c.sy) << "picture pixel " << c.px << "," << c.py;
      EXPECT_EQ(p[2], 7);
    }
  }
  RgbTexture picture(12, 12);
  // Reading fails when nothing is left to copy: first the source lies wholly off the 40x30 screen,
  // then the destination starts at column 12, one past the picture's last.
  EXPECT_FALSE(picture.readPixels({50, 50, 10, 10}, 0, 0));
  EXPECT_FALSE(picture.readPixels({0, 0, 10, 10}, 12, 0));
}

TEST(ScreenCapture, AppliedPictureIsAnOpaqueTextureTopRowFirstAndItsPngKeepsThePixels) {
  EngineFixture f;
  f.engine().screen().width = 4, f.engine().screen().height = 3;
  RenderSystem::current()->useBackend(std::make_shared<CoordinateScreen>());
  f.runFrames(1);
  RgbTexture picture(4, 3);
  // The texture exists only after apply(); reading pixels alone does not make one.
  EXPECT_EQ(picture.texture(), nullptr);
  ASSERT_TRUE(picture.readPixels({0, 0, 4, 3}, 0, 0));
  picture.apply();
  ASSERT_NE(picture.texture(), nullptr);
  const Texture& t = *picture.texture();
  EXPECT_EQ(t.width, 4);
  EXPECT_EQ(t.height, 3);
  // Top row first: the first pixel is the screen's top-left one (x 0, y 2).
  EXPECT_EQ(t.rgba[0], 0);
  EXPECT_EQ(t.rgba[1], 2);
  EXPECT_EQ(t.rgba[3], 255);

  TempDir dir;
  const auto file = dir.path() / "p.png";
  ASSERT_TRUE(writeFileBytes(file, picture.encodeToPng()));
  cv::Mat image = readPng(file);
  ASSERT_EQ(image.type(), CV_8UC3);
  // OpenCV takes the row first, so this is row 0, column 3: screen pixel x = 3, y = 2, as the
  // PNG's top row is the screen's highest.
  const cv::Vec3b topRight = image.at<cv::Vec3b>(0, 3);  // blue, green, red
  EXPECT_EQ(topRight[2], 3);
  EXPECT_EQ(topRight[1], 2);
  EXPECT_EQ(topRight[0], 7);
}

TEST(RenderTextures, CreateChecksSizeAndDepthAndIdsAreNeverReused) {
  EngineFixture f;
  struct Case {
    int width, height, depth;
    bool made;
    // The depth reported afterwards can differ from the one asked for: 32 is accepted but kept as
    // 24.
    int depthKept;
  } cases[] = {{64, 32, 16, true, 16},  {1, 1, 0, true, 0},    {8192, 8, 24, true, 24},
               {16, 16, 32, true, 24},  {0, 16, 16, false, 0}, {16, -1, 16, false, 0},
               {8193, 8, 16, false, 0}, {16, 16, 8, false, 0}};
  std::vector<int> ids;
  for (const Case& c : cases) {
    const int id = RenderTexture::create(c.width, c.height, c.depth);
    EXPECT_EQ(id != 0, c.made) << c.width << "x" << c.height << " depth " << c.depth;
    // Id 0 means creation failed, so refused cases have nothing more to check and add no id.
    if (!id) continue;
    const RenderTextureInfo* info = RenderTexture::info(id);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->width, c.width);
    EXPECT_EQ(info->height, c.height);
    EXPECT_EQ(info->depthBits, c.depthKept);
    ids.push_back(id);
  }
  EXPECT_TRUE(f.logged("is outside 1..8192"));
  EXPECT_TRUE(f.logged("is not 0, 16, 24 or 32"));
  ASSERT_TRUE(RenderTexture::release(ids[0]));
  EXPECT_FALSE(RenderTexture::release(ids[0]));
  EXPECT_FALSE(RenderTexture::exists(ids[0]));
  // Compared with ids[0] too, which was just released: a stale id must not come to name a newer
  // texture.
  const int next = RenderTexture::create(8, 8, 16);
  for (int id : ids) EXPECT_NE(next, id);
}

TEST(RenderTextures, CameraDrawsIntoItsTargetAtTheTargetsSizeAndNothingOnceReleased) {
  EngineFixture f;
  f.engine().screen().width = 320, f.engine().screen().height = 200;
  auto& screenCamera = f.add<Camera>("Screen");
  auto& insectCamera = f.add<Camera>("Insect");
  screenCamera.depth = 1;
  insectCamera.rect = {0.5f, 0.0f, 0.5f, 1.0f};
  insectCamera.targetTexture = RenderTexture::create(64, 32, 16);
  // The null backend draws nothing, so the passes are checked on the builder's own output.
  CameraPass pass;
  RenderSystem& render = *RenderSystem::current();
  ASSERT_TRUE(cameraTarget(insectCamera, render, pass));
  EXPECT_EQ(pass.target, insectCamera.targetTexture);
  // The camera's rect is scaled by its target, not the screen: half of 64 is 32, so x and width
  // are both 32 at the full height of 32. The 320x200 screen would have given 160, 0, 160, 200.
  EXPECT_EQ(pass.viewport, glm::ivec4(32, 0, 32, 32));
  ASSERT_TRUE(cameraTarget(screenCamera, render, pass));
  EXPECT_EQ(pass.viewport, glm::ivec4(0, 0, 320, 200));
  f.runFrames(1);
  EXPECT_EQ(RenderTexture::read(insectCamera.targetTexture).width, 64);
  RenderTexture::release(insectCamera.targetTexture);
  // The camera still holds the released id. It gets no pass at all, instead of falling back to
  // drawing on the screen.
  EXPECT_FALSE(cameraTarget(insectCamera, render, pass));
  EXPECT_TRUE(RenderTexture::read(insectCamera.targetTexture).empty());
}

TEST(ScreenCapture, ScenarioScreenshotStepWritesTheFrameAndRejectsAMissingFile) {
  EngineFixture f;
  TempDir dir;
  const auto file = dir.path() / "frame.png";
  // One good screenshot comes first, then two bad steps: one without a file name and one into a
  // directory that was never created. The good file must still be there afterwards.
  std::istringstream steps("screen 160 90\nframes 1\nscreenshot " + file.string() +
                           "\nscreenshot\nscreenshot " + (dir.path() / "no/such/dir.png").string() +
                           "\n");
  std::ostringstream out;
  EXPECT_EQ(runScenario(f.engine(), steps, out), 2) << out.str();
  cv::Mat image = readPng(file);
  ASSERT_FALSE(image.empty());
  EXPECT_EQ(image.cols, 160);
  EXPECT_EQ(image.rows, 90);
  EXPECT_NE(out.str().find("screenshot takes FILE"), std::string::npos);
}
