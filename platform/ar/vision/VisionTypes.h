// Plain data shared by the image-tracking backend: reference pictures, camera intrinsics, poses
// and the per-frame report of what was seen.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

namespace arbook::ar::vision {

// How well an image is followed, with the numbers the AR session reports.
enum class TrackingState { None = 0, Limited = 1, Tracking = 2 };

const char* trackingStateName(TrackingState state);

// Unit quaternion (x, y, z, w) of a rotation matrix.
cv::Vec4d quaternionOf(const cv::Matx33d& rotation);

// A named picture to look for, with its printed width in metres (it fixes the pose's scale).
// The picture may stay on disk (`file`) until its features are needed and not in the cache.
struct ReferenceImage {
  std::string name;
  cv::Mat picture;  // BGR or grey; empty while only `file` is known
  double physicalWidth = 0.21;
  std::filesystem::path file;
};

// Pinhole camera. Pixels: x right, y down; the camera looks along +z.
struct CameraIntrinsics {
  double fx = 0, fy = 0, cx = 0, cy = 0;

  // A camera of the given frame size whose horizontal field of view is `horizontalDegrees`.
  static CameraIntrinsics fromFieldOfView(cv::Size frame, double horizontalDegrees = 60.0);
  cv::Matx33d matrix() const { return {fx, 0, cx, 0, fy, cy, 0, 0, 1}; }
  bool valid() const { return fx > 0 && fy > 0; }
};

// Pose of a page in camera coordinates. The page's own frame has its origin at the page centre,
// x along the width, y down the page, z into the page; units are metres.
struct PagePose {
  cv::Matx33d rotation = cv::Matx33d::eye();
  cv::Vec3d translation{0, 0, 0};
};

// One image in a frame's report.
struct ImageReport {
  std::string name;
  TrackingState state = TrackingState::None;
  PagePose pose;
  std::array<cv::Point2f, 4> corners{};  // page corners in the frame (top-left, clockwise)
};

// What one camera frame changed: images seen for the first time, images still known (tracking
// or limited), images given up.
struct FrameReport {
  std::uint64_t frameIndex = 0;
  double timestamp = 0;
  std::vector<ImageReport> added, updated, removed;
  double processingMilliseconds = 0;

  // Images reported as tracking in this frame, whether new or known.
  std::vector<const ImageReport*> tracking() const;
};

}  // namespace arbook::ar::vision
