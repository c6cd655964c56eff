// Camera frames made from the marker pictures with a known pose: a page seen under tilt, turned,
// near or far, blurred, noisy, lit unevenly and partly covered, over a cluttered desk; and frames
// of the desk alone. The truth comes with each frame, so detections can be scored exactly.
#pragma once

#include <random>

#include "platform/ar/vision/VisionTypes.h"

namespace arbook::ar::vision::testing {

struct ViewSettings {
  double tiltDegrees = 0;      // page normal away from the camera axis
  double tiltAxisDegrees = 0;  // direction of the tilt axis in the page
  double rollDegrees = 0;      // turn about the page normal
  double coverage = 0.4;       // share of the frame the visible page covers
  cv::Point2d offset{0, 0};    // page centre from the frame centre, in frame fractions
  double blurSigma = 0;
  double noiseSigma = 0;  // grey levels
  double gain = 1, bias = 0;
  double gradient = 0;   // brightness change across the frame, as a fraction
  double occlusion = 0;  // share of the page covered by a blob
};

struct SyntheticFrame {
  cv::Mat frame;
  PagePose pose;
  std::array<cv::Point2f, 4> corners{};  // true page corners in the frame
};

// A random view within the stated limits (tilt up to 60 degrees, coverage 15 to 90 percent).
ViewSettings randomView(std::mt19937& rng);

// Clutter without any library page: shapes, strokes and a page-like poster of its own.
cv::Mat renderDesk(cv::Size size, std::mt19937& rng);

SyntheticFrame renderView(const ReferenceImage& image, const CameraIntrinsics& camera,
                          cv::Size size, const ViewSettings& view, std::mt19937& rng);

// Lays the page of `other` (its pixels inside its corners) over `frame`: two pages in one view.
void layPageOver(cv::Mat& frame, const SyntheticFrame& other);

// The view's lighting, blur and noise applied to a frame without a page.
cv::Mat degrade(cv::Mat frame, const ViewSettings& view, std::mt19937& rng);

// Mean distance between the true corners and those of the estimated pose, in pixels.
double cornerError(const std::array<cv::Point2f, 4>& truth, const PagePose& pose, cv::Size picture,
                   double physicalWidth, const CameraIntrinsics& camera);

}  // namespace arbook::ar::vision::testing
