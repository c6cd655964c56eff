/*
 * Turns grey pictures into ORB corner points with 32-byte binary descriptors, along two routes. A
 * camera frame gets one detector run, limited by an optional mask. A reference picture is warped
 * into a face-on and several foreshortened views; each view is detected separately, thinned out by
 * tile, and its points are mapped back to picture pixels, so that all views pool into one set. On
 * both routes descriptor row i belongs to point i, and nothing is kept between calls.
 */
#include "platform/ar/vision/FeatureSet.h"

#include <algorithm>

#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>

namespace arbook::ar::vision {
namespace {

FeatureSet detectAndDescribe(const cv::Mat& grey, int count, int levels, const FeatureSettings& s,
                             const cv::Mat& mask = {}) {
  // Two pixels compared per test (the 2) give independent bits, which suits the plain Hamming
  // distance of the matching. With 3 or 4 the bits would come in pairs and need another distance.
  cv::Ptr<cv::ORB> orb = cv::ORB::create(count, s.scaleFactor, levels, 31, 0, 2,
                                         cv::ORB::HARRIS_SCORE, 31, s.fastThreshold);
  std::vector<cv::KeyPoint> keypoints;
  FeatureSet features;
  orb->detectAndCompute(grey, mask, keypoints, features.descriptors);
  features.points.reserve(keypoints.size());
  for (const cv::KeyPoint& k : keypoints) features.points.push_back(k.pt);
  features.pictureSize = grey.size();
  return features;
}

// Features of `grey` seen through the affine map `view` (picture to view pixels), spread over the
// page on a grid of tiles so that a hand over part of it still leaves enough to match.
void addView(const cv::Mat& grey, cv::Matx23d view, int count, const FeatureSettings& settings,
             FeatureSet& all, std::vector<cv::Mat>& rows) {
  std::vector<cv::Point2f> outline, mapped;
  for (cv::Point2f p :
       {cv::Point2f(0, 0), cv::Point2f(float(grey.cols), 0),
        cv::Point2f(float(grey.cols), float(grey.rows)), cv::Point2f(0, float(grey.rows))})
    outline.push_back(p);
  cv::transform(outline, mapped, view);
  const cv::Rect bounds = cv::boundingRect(mapped);
  // Move the view so that its bounds start at (0, 0), or the warp would cut off what lies at
  // negative coordinates: at 135 degrees the lower left corner of a 480 by 640 picture lands at x
  // = -160.
  view(0, 2) -= bounds.x, view(1, 2) -= bounds.y;
  cv::Mat seen;
  cv::warpAffine(grey, seen, view, bounds.size(), cv::INTER_AREA, cv::BORDER_CONSTANT,
                 cv::Scalar(255));
  cv::Mat mask(bounds.size(), CV_8U, cv::Scalar(0));
  std::vector<cv::Point> inside;
  // Map the outline again, as the view has just been shifted.
  cv::transform(outline, mapped, view);
  for (cv::Point2f p : mapped) inside.emplace_back(cvRound(p.x), cvRound(p.y));
  cv::fillConvexPoly(mask, inside, cv::Scalar(255));
  // Takes two pixels off the slanted edges, where the page meets the white fill and corners would
  // belong to the seam, not to the picture.
  cv::erode(mask, mask, cv::Mat(), {-1, -1}, 2);

  // Ask for three times the features wanted, so that tiles with weaker corners have some to choose
  // from too.
  cv::Ptr<cv::ORB> orb =
      cv::ORB::create(count * 3, settings.scaleFactor, settings.referenceLevels, 31, 0, 2,
                      cv::ORB::HARRIS_SCORE, 31, settings.fastThreshold);
  std::vector<cv::KeyPoint> keypoints;
  cv::Mat descriptors;
  orb->detectAndCompute(seen, mask, keypoints, descriptors);
  constexpr int tiles = 4;
  std::vector<std::vector<int>> byTile(tiles * tiles);
  for (int i = 0; i < int(keypoints.size()); ++i) {
    const cv::Point2f p = keypoints[i].pt;
    const int tx = std::min(tiles - 1, int(p.x * tiles / seen.cols));
    const int ty = std::min(tiles - 1, int(p.y * tiles / seen.rows));
    byTile[ty * tiles + tx].push_back(i);
  }
  cv::Matx23d back;
  // Inverts the shifted and scaled view, so one step leads from view pixels to full-size picture
  // pixels.
  cv::invertAffineTransform(view, back);
  // Rounds down: 1500 features give 93 per tile, 1488 at most. A tile with fewer is not made up
  // for by the others, and a count below 16 keeps nothing.
  const int perTile = count / (tiles * tiles);
  for (std::vector<int>& tile : byTile) {
    std::sort(tile.begin(), tile.end(),
              [&](int a, int b) { return keypoints[a].response > keypoints[b].response; });
    for (int k = 0; k < int(tile.size()) && k < perTile; ++k) {
      const cv::Point2f p = keypoints[tile[k]].pt;
      all.points.emplace_back(float(back(0, 0) * p.x + back(0, 1) * p.y + back(0, 2)),
                              float(back(1, 0) * p.x + back(1, 1) * p.y + back(1, 2)));
      // The row only refers to the view's descriptor matrix; its reference count keeps that alive
      // until the rows are joined.
      rows.push_back(descriptors.row(tile[k]));
    }
  }
}

}  // namespace

// Hashes, in a fixed order, the settings that shape reference features, each rounded to
// thousandths (1.25 becomes 1250). Frame settings are left out because they do not change
// reference features.
std::uint64_t FeatureSettings::fingerprint() const {
  std::uint64_t hash = 1469598103934665603ull;
  auto mix = [&hash](double value) {
    hash = (hash ^ std::uint64_t(value * 1000.0 + 0.5)) * 1099511628211ull;
  };
  for (double v : {double(referenceFeatures), double(referenceWidth), double(referenceLevels),
                   double(scaleFactor), double(fastThreshold), double(tiltedViews),
                   double(tiltedViewFeatures)})
    mix(v);
  return hash;
}

cv::Mat toGrey(const cv::Mat& picture) {
  // A one-channel picture comes back sharing its pixels with the input, so writing to the result
  // would change the source.
  if (picture.channels() == 1) return picture;
  cv::Mat grey;
  cv::cvtColor(picture, grey, picture.channels() == 4 ? cv::COLOR_BGRA2GRAY : cv::COLOR_BGR2GRAY);
  return grey;
}

FeatureSet extractReferenceFeatures(const cv::Mat& picture, const FeatureSettings& settings) {
  const cv::Mat grey = toGrey(picture);
  // Only ever shrinks: at a reference width of 480, a picture 960 wide gets 0.5 and one 300 wide
  // stays at 1.
  const double scale = std::min(1.0, double(settings.referenceWidth) / grey.cols);
  FeatureSet all;
  all.pictureSize = grey.size();
  std::vector<cv::Mat> rows;
  // The face-on view, then the tilted ones; each maps its points back to the picture's pixels.
  addView(grey, cv::Matx23d(scale, 0, 0, 0, scale, 0), settings.referenceFeatures, settings, all,
          rows);
  for (int v = 0; v < settings.tiltedViews; ++v) {
    // Half a turn is enough, since squeezing along an axis is the same from either end: four views
    // give 0, 45, 90 and 135 degrees.
    const double angle = CV_PI * v / settings.tiltedViews;
    const double c = std::cos(angle), s = std::sin(angle);
    // Rotate by angle, halve along x, rotate back: a page tilted by 60 degrees about that axis.
    const cv::Matx22d squeeze =
        cv::Matx22d(c, s, -s, c) * cv::Matx22d(0.5, 0, 0, 1.0) * cv::Matx22d(c, -s, s, c) * scale;
    addView(grey, cv::Matx23d(squeeze(0, 0), squeeze(0, 1), 0, squeeze(1, 0), squeeze(1, 1), 0),
            settings.tiltedViewFeatures, settings, all, rows);
  }
  if (!rows.empty()) cv::vconcat(rows, all.descriptors);
  return all;
}

FeatureSet extractFrameFeatures(const cv::Mat& grey, const FeatureSettings& settings,
                                const cv::Mat& mask, int count) {
  return detectAndDescribe(grey, count > 0 ? count : settings.frameFeatures, settings.frameLevels,
                           settings, mask);
}

}  // namespace arbook::ar::vision
