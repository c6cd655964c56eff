// Recognition quality of the vision backend on frames made from the real marker pages: hard views
// must still be found, and clutter without a page must never be.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/ar/vision/FeatureCache.h"
#include "platform/ar/vision/PageDetector.h"
#include "platform/ar/vision/PageGeometry.h"
#include "platform/ar/vision/VisionTracker.h"
#include "tests/platform_ar/SyntheticFrames.h"
#include "tests/platform_ar/VisionTestSupport.h"

namespace arbook::ar::vision {
namespace {

using testing::markerLibrary;

using testing::kFrame;

// Scores 22 pages in 12 random views each, 264 frames, and then 80 desks. With recall held at
// 0.98, five misses pass (259 of 264 is 0.981) and six fail.
TEST(VisionAccuracy, FindsPagesInHardViewsAndNothingInClutter) {
  const std::vector<ReferenceImage>& library = markerLibrary();
  ASSERT_EQ(library.size(), 22u);
  FeatureCache cache(testing::sharedCacheFolder());
  PageDetector detector;
  detector.setLibrary(library, cache);
  const CameraIntrinsics camera = CameraIntrinsics::fromFieldOfView(kFrame);
  // One fixed seed feeds views and desks alike, so a change to the number or order of draws
  // changes the frames after it.
  std::mt19937 rng(20240611);

  constexpr int kViewsPerPage = 12;
  int shown = 0, found = 0, falseDetections = 0;
  std::vector<double> errors;
  double detectSeconds = 0;
  for (int image = 0; image < int(library.size()); ++image) {
    for (int n = 0; n < kViewsPerPage; ++n) {
      const testing::ViewSettings view = testing::randomView(rng);
      const testing::SyntheticFrame frame =
          testing::renderView(library[image], camera, kFrame, view, rng);
      ++shown;
      bool hit = false;
      const auto t0 = std::chrono::steady_clock::now();
      // The clock also covers the conversion to grey, but not the rendering.
      const std::vector<Detection> detections = detector.detect(toGrey(frame.frame), camera);
      detectSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      for (const Detection& d : detections) {
        // `d.image` is the index in the library given to setLibrary. A wrong page counts as false
        // and does not make the frame a hit.
        if (d.image != image) {
          ++falseDetections;
          continue;
        }
        hit = true;
        PagePose pose;
        // A detection of the right page whose points give no pose ends the test, rather than being
        // left out of the errors.
        ASSERT_TRUE(solvePagePose(d.picturePoints, d.framePoints, library[image].picture.size(),
                                  library[image].physicalWidth, camera, pose));
        errors.push_back(testing::cornerError(frame.corners, pose, library[image].picture.size(),
                                              library[image].physicalWidth, camera));
      }
      found += hit;
      if (!hit)
        std::printf("missed %s: tilt %.0f coverage %.2f blur %.1f noise %.1f occlusion %.2f\n",
                    library[image].name.c_str(), view.tiltDegrees, view.coverage, view.blurSigma,
                    view.noiseSigma, view.occlusion);
    }
  }
  constexpr int kDistractors = 80;
  for (int n = 0; n < kDistractors; ++n) {
    const testing::ViewSettings view = testing::randomView(rng);
    const cv::Mat desk = testing::degrade(testing::renderDesk(kFrame, rng), view, rng);
    // With no page in view, each detection is a false one; the total must stay 0.
    falseDetections += int(detector.detect(toGrey(desk), camera).size());
  }
  std::sort(errors.begin(), errors.end());
  const double recall = double(found) / shown;
  // With nothing found, 1e9 fails the limit below and keeps the index off an empty vector. For an
  // even count this takes the upper of the middle two.
  const double median = errors.empty() ? 1e9 : errors[errors.size() / 2];
  std::printf("recall %.4f (%d of %d), false detections %d, median corner error %.3f px, %.1f ms\n",
              recall, found, shown, falseDetections, median, 1000 * detectSeconds / shown);
  EXPECT_GE(recall, 0.98);
  EXPECT_EQ(falseDetections, 0);
  EXPECT_LT(median, 2.0);
}

}  // namespace
}  // namespace arbook::ar::vision
