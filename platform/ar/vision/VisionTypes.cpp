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

CameraIntrinsics CameraIntrinsics::fromFieldOfView(cv::Size frame, double horizontalDegrees) {
  CameraIntrinsics camera;
  camera.fx = camera.fy = frame.width / 2.0 / std::tan(horizontalDegrees * CV_PI / 360.0);
  camera.cx = frame.width / 2.0;
  camera.cy = frame.height / 2.0;
  return camera;
}

std::vector<const ImageReport*> FrameReport::tracking() const {
  std::vector<const ImageReport*> seen;
  for (const auto* list : {&added, &updated})
    for (const ImageReport& image : *list)
      if (image.state == TrackingState::Tracking) seen.push_back(&image);
  return seen;
}

}  // namespace arbook::ar::vision
