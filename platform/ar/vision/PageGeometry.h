// Geometry of a flat page seen by a pinhole camera: where its corners land, whether a found
// homography can be a real page at all, and the page's pose from point correspondences.
#pragma once

#include <array>
#include <vector>

#include "platform/ar/vision/VisionTypes.h"

namespace arbook::ar::vision {

// Corners of a picture in its own pixels: top-left, top-right, bottom-right, bottom-left.
std::array<cv::Point2f, 4> pictureCorners(cv::Size picture);

// The corners mapped through a homography; false when a corner falls behind the camera.
bool mapCorners(const cv::Matx33d& homography, cv::Size picture, std::array<cv::Point2f, 4>& out);

// A page seen through a real camera is a convex, unmirrored quadrilateral of some size, and its
// homography is that of a rigid plane: the camera's view of the page's two axes stays orthogonal
// and equally scaled. Homographies fitted to chance matches rarely are both.
bool plausiblePage(const cv::Matx33d& homography, const std::array<cv::Point2f, 4>& corners,
                   cv::Size frame, const CameraIntrinsics& camera, double minAreaFraction);

// Pose of the page from correspondences between its pixels and the frame's pixels.
bool solvePagePose(const std::vector<cv::Point2f>& picturePoints,
                   const std::vector<cv::Point2f>& framePoints, cv::Size picture,
                   double physicalWidth, const CameraIntrinsics& camera, PagePose& pose);

// The page's corners as the camera sees them at `pose`.
std::array<cv::Point2f, 4> projectPageCorners(const PagePose& pose, cv::Size picture,
                                              double physicalWidth, const CameraIntrinsics& camera);

// Pose of the page from its four corners alone (the tracker's fallback when points are few).
bool solvePoseFromCorners(const std::array<cv::Point2f, 4>& corners, cv::Size picture,
                          double physicalWidth, const CameraIntrinsics& camera, PagePose& pose);

}  // namespace arbook::ar::vision
