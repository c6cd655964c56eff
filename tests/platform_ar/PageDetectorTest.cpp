// The page detector's checks on what counts as a page: a picture whose features other pictures
// copy is still found from its own features, and a motif shared with something on the desk
// names no picture.
#include <gtest/gtest.h>

#include <random>

#include <opencv2/imgproc.hpp>

#include "platform/ar/vision/FeatureCache.h"
#include "platform/ar/vision/PageDetector.h"
#include "tests/platform_ar/SyntheticFrames.h"
#include "tests/platform_ar/VisionTestSupport.h"

namespace arbook::ar::vision {
namespace {

using testing::kFrame;
const CameraIntrinsics kCamera = CameraIntrinsics::fromFieldOfView(kFrame);

bool finds(const std::vector<Detection>& found, int image) {
  return std::any_of(found.begin(), found.end(),
                     [image](const Detection& d) { return d.image == image; });
}

// A second picture holding all of the page but its lower right ninth: nearly every feature of
// the page has an exact copy there, so few of the page's matches are distinct.
cv::Mat copyOfMostOf(const cv::Mat& page, const cv::Mat& filler) {
  cv::Mat copy = page.clone();
  const cv::Rect corner(page.cols * 2 / 3, page.rows * 2 / 3, page.cols / 3, page.rows / 3);
  cv::resize(filler(cv::Rect(0, 0, filler.cols / 3, filler.rows / 3)), copy(corner), corner.size());
  return copy;
}

TEST(PageDetector, FitsAPageOnItsOwnFeaturesWhenAnotherPictureCopiesMostOfIt) {
  const std::vector<ReferenceImage>& book = testing::markerLibrary();
  const ReferenceImage& page = book[3];
  const std::vector<ReferenceImage> library = {
      page, {"Copy", copyOfMostOf(page.picture, book[12].picture), page.physicalWidth}};
  testing::ViewSettings view;
  view.tiltDegrees = 20;
  view.coverage = 0.45;
  view.noiseSigma = 2;
  std::mt19937 desk(5);
  const cv::Mat frame = toGrey(testing::renderView(page, kCamera, kFrame, view, desk).frame);

  // More inliers are asked for than the page's distinct matches can give.
  struct Case {
    float ownRatio;
    bool found;
  };
  for (const Case c : {Case{0.8f, true}, Case{0.0f, false}}) {
    SCOPED_TRACE(c.ownRatio);
    DetectorSettings settings;
    settings.minInliers = 40;
    settings.ownRatio = c.ownRatio;
    PageDetector detector(FeatureSettings{}, settings);
    FeatureCache cache(testing::sharedCacheFolder());
    detector.setLibrary(library, cache);
    const std::vector<Detection> found = detector.detect(frame, kCamera);
    EXPECT_EQ(finds(found, 0), c.found);
    EXPECT_FALSE(finds(found, 1));
  }
}

// Pages covering 6 % of the frame: the frame's own features on them are too few and too fine, the
// region of their few votes is looked at enlarged. The corners must come back in frame pixels.
TEST(PageDetector, FindsSmallPagesByLookingCloserWhereTheyHadVotes) {
  const std::vector<ReferenceImage>& book = testing::markerLibrary();
  FeatureCache cache(testing::sharedCacheFolder());
  PageDetector detector;
  detector.setLibrary(book, cache);
  std::mt19937 rng(606);
  for (int page : {0, 4, 9, 13, 18}) {
    SCOPED_TRACE(book[page].name);
    testing::ViewSettings view;
    view.tiltDegrees = 15;
    view.rollDegrees = 10.0 * page;
    view.coverage = 0.06;
    view.offset = {0.1, -0.05};
    view.noiseSigma = 3;
    const testing::SyntheticFrame frame =
        testing::renderView(book[page], kCamera, kFrame, view, rng);
    const std::vector<Detection> found = detector.detect(toGrey(frame.frame), kCamera);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].image, page);
    // A page some 150 pixels across: a region mapped back wrongly would be off by far more.
    for (int k = 0; k < 4; ++k) EXPECT_LT(cv::norm(found[0].corners[k] - frame.corners[k]), 10.0);
  }
}

// A page beside a small one: once the first is found, the rest of the frame is looked at again,
// and closer where a further picture had a few votes.
TEST(PageDetector, FindsASmallPageBesideALargeOne) {
  const std::vector<ReferenceImage>& book = testing::markerLibrary();
  FeatureCache cache(testing::sharedCacheFolder());
  PageDetector detector;
  detector.setLibrary(book, cache);
  for (int small : {3, 6, 9, 13, 15}) {
    const int large = (small + 9) % 22;
    SCOPED_TRACE(book[small].name);
    std::mt19937 rng(700 + small);
    testing::ViewSettings view;
    view.tiltDegrees = 20;
    view.coverage = 0.3;
    view.offset = {-0.2, 0};
    testing::SyntheticFrame frame = testing::renderView(book[large], kCamera, kFrame, view, rng);
    view.coverage = 0.06;
    view.offset = {0.3, 0.1};
    testing::layPageOver(frame.frame, testing::renderView(book[small], kCamera, kFrame, view, rng));
    const std::vector<Detection> found = detector.detect(toGrey(frame.frame), kCamera);
    EXPECT_EQ(found.size(), 2u);
    EXPECT_TRUE(finds(found, large));
    EXPECT_TRUE(finds(found, small));
  }
}

// A busy patch printed on an otherwise plain picture, and the same patch on a plain desk: its
// features agree on a homography, but they cover a spot of the picture, not a page.
TEST(PageDetector, NamesNoPictureFromAMotifItSharesWithTheDesk) {
  std::mt19937 rng(11);
  cv::Mat motif(42, 64, CV_8U);
  for (int y = 0; y < motif.rows; y += 2)
    for (int x = 0; x < motif.cols; x += 2)
      motif(cv::Rect(x, y, 2, 2)).setTo(cv::Scalar(int(rng() % 220) + 20));
  cv::Mat picture(550, 400, CV_8U, cv::Scalar(200));
  motif.copyTo(picture(cv::Rect(170, 250, motif.cols, motif.rows)));
  cv::Mat frame(kFrame, CV_8U, cv::Scalar(120));
  motif.copyTo(frame(cv::Rect(300, 220, motif.cols, motif.rows)));

  const std::vector<ReferenceImage> library = {testing::markerLibrary()[0],
                                               {"Motif", picture, 0.19}};
  PageDetector detector;
  FeatureCache cache(testing::sharedCacheFolder());
  detector.setLibrary(library, cache);
  EXPECT_TRUE(detector.detect(frame, kCamera).empty());
}

}  // namespace
}  // namespace arbook::ar::vision
