/*
 * Converts rotation matrices to quaternions and a field of view to pinhole intrinsics, and picks
 * the tracked pages out of a frame report; the functions share no state.
 */
#include "platform/ar/vision/VisionTypes.h"

#include <cmath>

namespace arbook::ar::vision {

const char* trackingStateName(TrackingState state) {
  switch (state) {
    case TrackingState::None:
      return "none";
    case TrackingState::Limited:
      return "limited";
    case TrackingState::Tracking:
      return "tracking";
  }
  return "none";
}

cv::Vec4d quaternionOf(const cv::Matx33d& r) {
  // Shepperd's method: pivot on the largest of the diagonal terms for a stable result.
  const double trace = r(0, 0) + r(1, 1) + r(2, 2);
  cv::Vec4d q;
  if (trace > 0) {
    // Here s is four times w and above 2, so the divisions stay stable: the identity has trace 3,
    // giving s = 4 and w = 1.
    const double s = 2 * std::sqrt(trace + 1);
    q = {(r(2, 1) - r(1, 2)) / s, (r(0, 2) - r(2, 0)) / s, (r(1, 0) - r(0, 1)) / s, s / 4};
  } else if (r(0, 0) > r(1, 1) && r(0, 0) > r(2, 2)) {
    const double s = 2 * std::sqrt(1 + r(0, 0) - r(1, 1) - r(2, 2));
    q = {s / 4, (r(0, 1) + r(1, 0)) / s, (r(0, 2) + r(2, 0)) / s, (r(2, 1) - r(1, 2)) / s};
  } else if (r(1, 1) > r(2, 2)) {
    const double s = 2 * std::sqrt(1 + r(1, 1) - r(0, 0) - r(2, 2));
    q = {(r(0, 1) + r(1, 0)) / s, s / 4, (r(1, 2) + r(2, 1)) / s, (r(0, 2) - r(2, 0)) / s};
  } else {
    const double s = 2 * std::sqrt(1 + r(2, 2) - r(0, 0) - r(1, 1));
    q = {(r(0, 2) + r(2, 0)) / s, (r(1, 2) + r(2, 1)) / s, s / 4, (r(1, 0) - r(0, 1)) / s};
  }
  return q / cv::norm(q);
}

CameraIntrinsics CameraIntrinsics::fromFieldOfView(cv::Size frame, double horizontalDegrees) {
  CameraIntrinsics camera;
  // Half the width over the tangent of half the angle: 640 pixels at 60 degrees give 320 / tan(30
  // degrees), about 554. Dividing by 360 both halves the angle and converts it to radians.
  camera.fx = camera.fy = frame.width / 2.0 / std::tan(horizontalDegrees * CV_PI / 360.0);
  camera.cx = frame.width / 2.0;
  camera.cy = frame.height / 2.0;
  return camera;
}

// The pointers refer to elements of this report's own vectors, so they hold only until those are
// changed or destroyed.
std::vector<const ImageReport*> FrameReport::tracking() const {
  std::vector<const ImageReport*> seen;
  for (const auto* list : {&added, &updated})
    for (const ImageReport& image : *list)
      if (image.state == TrackingState::Tracking) seen.push_back(&image);
  return seen;
}

}  // namespace arbook::ar::vision
