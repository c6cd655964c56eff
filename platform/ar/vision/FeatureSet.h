// Binary corner features of one picture: where they are and what they look like.
#pragma once

#include <vector>

#include <opencv2/core.hpp>

namespace arbook::ar::vision {

// Bytes of one corner descriptor (256 binary tests).
inline constexpr int kDescriptorBytes = 32;

struct FeatureSet {
  std::vector<cv::Point2f> points;  // in the picture's own pixels
  cv::Mat descriptors;              // one kDescriptorBytes row per point (CV_8U)
  cv::Size pictureSize;

  std::size_t size() const { return points.size(); }
};

// Settings of the corner detector; part of the cache key, so a change recomputes the cache.
struct FeatureSettings {
  int referenceFeatures = 1500;  // per reference picture
  int referenceWidth = 480;      // reference pictures are analysed at this width
  int frameFeatures = 600;       // per camera frame
  int frameLevels = 6;           // scale pyramid levels searched in a frame
  int referenceLevels = 8;       // and in a reference picture
  float scaleFactor = 1.25f;
  int fastThreshold = 12;
  // Besides the page seen face-on, features of the page foreshortened to half along these many
  // directions: corner descriptors do not survive steep tilts, so steep views are learnt too.
  int tiltedViews = 4;
  int tiltedViewFeatures = 600;  // per tilted view

  std::uint64_t fingerprint() const;
};

// Grey copy of a BGR, BGRA or grey picture.
cv::Mat toGrey(const cv::Mat& picture);

// Features of a reference picture, spread over the whole page, with points in its own pixels.
FeatureSet extractReferenceFeatures(const cv::Mat& picture, const FeatureSettings& settings);

// Features of a camera frame (grey), only where `mask` is set when one is given; `count` 0 takes
// the settings' number.
FeatureSet extractFrameFeatures(const cv::Mat& grey, const FeatureSettings& settings,
                                const cv::Mat& mask = {}, int count = 0);

}  // namespace arbook::ar::vision
