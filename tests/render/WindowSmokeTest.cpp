// `arbook run` in a real window under a virtual X server, on the shipped video of the hornet's
// page: the page is recognised, the hornet's scene loads, the reader closes the help card with
// the mouse, and the screenshot taken at the end shows the camera's picture, the hornet standing
// on the page and the UI over it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include <opencv2/imgcodecs.hpp>

#include "tests/support/EngineFixture.h"

using eng::testing::fileText;

TEST(WindowSmoke, RunOnTheShippedVideoShowsThePageTheSceneAndTheUI) {
  if (std::system("command -v xvfb-run > /dev/null 2>&1 && command -v xdotool > /dev/null") != 0)
    GTEST_FAIL() << "xvfb-run or xdotool is missing (scripts/install-deps.sh installs them)";
  eng::testing::TempDir dir;
  const auto config = dir.path() / "config.json", shot = dir.path() / "shot.png",
             log = dir.path() / "log.txt";
  std::ofstream(config) << R"({"firstScene": "ARCameraScene", "arCameraSource": ")"
                        << ARBOOK_SOURCE_DIR << R"(/content/video/Hornet.avi"})";
  // The help card covers the middle of the screen when the scene starts; a click on its OK
  // button (at (-110, -170) from the centre, once the scene has loaded and the card has slid in)
  // puts it away, as a reader would; a second click later catches a card that was still sliding
  // in on a slow machine (over the AR view, where the card was, it does nothing).
  const std::string run = std::string(ARBOOK_EXECUTABLE) + " run --seconds 8 --screenshot " +
                          shot.string() + " --config " + config.string() + " --data " +
                          (dir.path() / "data").string() + " > " + log.string() + " 2>&1";
  const auto script = dir.path() / "run.sh";
  std::ofstream(script) << run << " &\napp=$!\ni=0\n"
                        << "until grep -q 'Loaded scene \"Hornet\"' " << log.string()
                        << " || [ $i -ge 150 ]; do sleep 0.1; i=$((i+1)); done\n"
                        << "sleep 2.2\nxdotool mousemove 530 530 click 1\n"
                        << "sleep 1.2\nxdotool click 1\nwait $app\n";
  const std::string command = "xvfb-run -a -s '-screen 0 1280x720x24' sh " + script.string();
  ASSERT_EQ(std::system(command.c_str()), 0) << fileText(log);
  const std::string printed = fileText(log);
  EXPECT_NE(printed.find("drawing window"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Loaded scene \"Hornet\""), std::string::npos) << printed;

  cv::Mat image = cv::imread(shot.string(), cv::IMREAD_COLOR);
  ASSERT_FALSE(image.empty()) << printed;
  EXPECT_EQ(image.cols, 1280);
  EXPECT_EQ(image.rows, 720);
  // The desk of the video is brown at the corners; the page's white margin and the UI's buttons
  // are there too: a frame of many colours, not a cleared screen.
  std::set<int> colours;
  for (int y = 0; y < image.rows; y += 8)
    for (int x = 0; x < image.cols; x += 8) {
      const cv::Vec3b p = image.at<cv::Vec3b>(y, x);
      colours.insert((p[0] / 32) * 64 + (p[1] / 32) * 8 + p[2] / 32);
    }
  EXPECT_GT(colours.size(), 20u);
  const cv::Vec3b corner = image.at<cv::Vec3b>(700, 640);  // blue, green, red
  EXPECT_GT(corner[2], corner[0] + 30) << "the desk's brown shows behind the view";

  // The hornet on the page: its yellow (a strong yellow with hardly any blue) where the video
  // holds the page, the middle of the screen. The page's own picture has little of it.
  int yellow = 0;
  for (int y = 100; y < 600; ++y)
    for (int x = 400; x < 880; ++x) {
      const cv::Vec3b p = image.at<cv::Vec3b>(y, x);
      const int b = p[0], g = p[1], r = p[2];
      if (r > 120 && g * 10 > r * 6 && g * 100 < r * 85 && b * 5 < r) ++yellow;
    }
  EXPECT_GT(yellow, 800) << "no hornet on the page";
}
