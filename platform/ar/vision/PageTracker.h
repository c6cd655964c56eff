// Follows one found page from frame to frame by optical flow on the page's own feature points,
// much cheaper than finding it again. Each followed point keeps its place on the picture, so the
// homography is always picture-to-frame and errors do not pile up from frame to frame.
#pragma once

#include <vector>

#include "platform/ar/vision/PageDetector.h"

namespace arbook::ar::vision {

struct TrackerSettings {
  int maxPoints = 100;
  int minPoints = 12;          // below this the page counts as lost
  double keepFraction = 0.45;  // below this share of the first points, ask for a fresh detection
  int pyramidLevels = 3;
  int window = 15;
  double ransacPixels = 3.0;
  // A followed point must still look like itself (mean grey difference of its window), and most
  // points must survive each step: otherwise another page took this one's place.
  float maxFlowError = 25.0f;
  double minSurvivingShare = 0.5;
  // Below this share of the first points, points of the picture's own features are laid on the
  // page where the homography puts them, so that a blurred stretch does not wear the points away.
  double replenishBelow = 0.6;
  int spareFeatures = 300;  // of the picture's features, kept for that
};

// The flow pyramid of one grey frame, built once and shared by every followed page.
struct FlowFrame {
  std::vector<cv::Mat> pyramid;
  cv::Size size;
  static FlowFrame build(const cv::Mat& grey, const TrackerSettings& settings);
};

class PageTracker {
 public:
  PageTracker() = default;
  PageTracker(const Detection& found, const FeatureSet& picture, const TrackerSettings& settings);

  // Moves the points into `next`, starting from where the last step's motion would take them and,
  // when that fails, from where they were; false when the page is lost.
  bool track(const FlowFrame& previous, const FlowFrame& next, const CameraIntrinsics& camera,
             double minAreaFraction);

  // Fewer of the found points are left than the settings keep: a fresh detection should take over.
  bool wantsRefresh() const { return foundLeft_ < keepFraction_ * startCount_; }
  const cv::Matx33d& homography() const { return homography_; }
  const std::array<cv::Point2f, 4>& corners() const { return corners_; }
  const std::vector<cv::Point2f>& picturePoints() const { return picturePoints_; }
  const std::vector<cv::Point2f>& framePoints() const { return framePoints_; }

 private:
  bool follow(const FlowFrame& previous, const FlowFrame& next, const CameraIntrinsics& camera,
              double minAreaFraction, bool predicted);
  void replenish(cv::Size frame);

  TrackerSettings settings_;
  cv::Size picture_;
  std::vector<cv::Point2f> picturePoints_, framePoints_;
  std::vector<bool> found_;         // the point came from the detection
  std::vector<cv::Point2f> spare_;  // picture points to replenish from
  int foundLeft_ = 0;
  cv::Matx33d homography_;
  // How the page moved in the frame over the last step (frame to frame), so that the next step
  // starts where the page is likely to be: a quick move is more than the flow's reach.
  cv::Matx33d motion_ = cv::Matx33d::eye();
  std::array<cv::Point2f, 4> corners_{};
  int startCount_ = 0;
  double keepFraction_ = 0.45;
};

}  // namespace arbook::ar::vision
