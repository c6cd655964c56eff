#include "platform/ar/vision/PageTracker.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/video/tracking.hpp>

#include "platform/ar/vision/PageGeometry.h"

namespace arbook::ar::vision {

FlowFrame FlowFrame::build(const cv::Mat& grey, const TrackerSettings& settings) {
  FlowFrame frame;
  frame.size = grey.size();
  // Without stored derivatives: the flow computes them only in the few windows it visits.
  cv::buildOpticalFlowPyramid(grey, frame.pyramid, cv::Size(settings.window, settings.window),
                              settings.pyramidLevels, false);
  return frame;
}

PageTracker::PageTracker(const Detection& found, cv::Size picture, const TrackerSettings& settings)
    : settings_(settings),
      picture_(picture),
      homography_(found.homography),
      corners_(found.corners),
      keepFraction_(settings.keepFraction) {
  // An even subsample keeps the points spread over the page.
  const std::size_t count = found.framePoints.size();
  const double step = std::max(1.0, double(count) / settings.maxPoints);
  for (double i = 0; i < double(count); i += step) {
    picturePoints_.push_back(found.picturePoints[std::size_t(i)]);
    framePoints_.push_back(found.framePoints[std::size_t(i)]);
  }
  startCount_ = int(framePoints_.size());
}

bool PageTracker::track(const FlowFrame& previous, const FlowFrame& next,
                        const CameraIntrinsics& camera, double minAreaFraction) {
  if (int(framePoints_.size()) < settings_.minPoints) return false;
  if (previous.size != next.size) return false;  // the flow needs two frames of one size
  std::vector<cv::Point2f> moved;
  std::vector<uchar> status;
  std::vector<float> error;
  cv::calcOpticalFlowPyrLK(
      previous.pyramid, next.pyramid, framePoints_, moved, status, error,
      cv::Size(settings_.window, settings_.window), settings_.pyramidLevels,
      cv::TermCriteria(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 20, 0.03));
  std::vector<cv::Point2f> picture, frame;
  const cv::Rect inside(0, 0, next.size.width, next.size.height);
  for (std::size_t i = 0; i < moved.size(); ++i)
    if (status[i] && error[i] < settings_.maxFlowError && inside.contains(cv::Point(moved[i])))
      picture.push_back(picturePoints_[i]), frame.push_back(moved[i]);
  if (int(frame.size()) < settings_.minPoints ||
      double(frame.size()) < settings_.minSurvivingShare * double(framePoints_.size()))
    return false;
  std::vector<uchar> inlier;
  cv::Mat h = cv::findHomography(picture, frame, cv::RANSAC, settings_.ransacPixels, inlier);
  if (h.empty()) return false;
  std::vector<cv::Point2f> keptPicture, keptFrame;
  for (std::size_t i = 0; i < inlier.size(); ++i)
    if (inlier[i]) keptPicture.push_back(picture[i]), keptFrame.push_back(frame[i]);
  if (int(keptFrame.size()) < settings_.minPoints) return false;
  std::array<cv::Point2f, 4> corners{};
  if (!mapCorners(cv::Matx33d(h), picture_, corners) ||
      !plausiblePage(cv::Matx33d(h), corners, next.size, camera, minAreaFraction))
    return false;
  homography_ = cv::Matx33d(h);
  corners_ = corners;
  picturePoints_ = std::move(keptPicture);
  framePoints_ = std::move(keptFrame);
  return true;
}

}  // namespace arbook::ar::vision
