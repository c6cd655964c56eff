/*
 * Carries a detected page through successive frames by moving its points with Lucas-Kanade flow
 * and refitting the picture-to-frame homography. track runs follow, first from a predicted
 * position when the page was moving, then from the old one, and tops up thinning points with
 * replenish. Picture points, frame points and the found flags are parallel lists, so an entry must
 * be added to or dropped from the three together. The two flow frames must be built with the
 * tracker's own window and level settings.
 */
#include "platform/ar/vision/PageTracker.h"

#include <algorithm>

#include <opencv2/calib3d.hpp>
#include <opencv2/core.hpp>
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

PageTracker::PageTracker(const Detection& found, const FeatureSet& picture,
                         const TrackerSettings& settings)
    : settings_(settings),
      picture_(picture.pictureSize),
      homography_(found.homography),
      corners_(found.corners),
      keepFraction_(settings.keepFraction) {
  // An even subsample keeps the points spread over the page.
  const std::size_t count = found.framePoints.size();
  // The step is fractional so that the picks spread evenly: 250 points with a limit of 100 give a
  // step of 2.5 and indices 0, 2, 5, 7 and so on. With 100 points or fewer each is taken.
  const double step = std::max(1.0, double(count) / settings.maxPoints);
  for (double i = 0; i < double(count); i += step) {
    picturePoints_.push_back(found.picturePoints[std::size_t(i)]);
    framePoints_.push_back(found.framePoints[std::size_t(i)]);
  }
  // startCount_ stays fixed for the tracker's life and is the base of both thresholds: from 100
  // points, replenishing starts below 60 and wantsRefresh turns true below 45.
  startCount_ = foundLeft_ = int(framePoints_.size());
  found_.assign(framePoints_.size(), true);
  const double spareStep = std::max(1.0, double(picture.size()) / settings.spareFeatures);
  for (double i = 0; i < double(picture.size()); i += spareStep)
    spare_.push_back(picture.points[std::size_t(i)]);
}

bool PageTracker::track(const FlowFrame& previous, const FlowFrame& next,
                        const CameraIntrinsics& camera, double minAreaFraction) {
  if (int(framePoints_.size()) < settings_.minPoints) return false;
  if (previous.size != next.size) return false;  // the flow needs two frames of one size
  const cv::Matx33d before = homography_;
  // The motion is the identity after construction and after a failed step, and then a predicted
  // attempt would only repeat the plain one.
  const bool moving = motion_ != cv::Matx33d::eye();
  // follow changes the members only when it succeeds, so the second attempt starts from the same
  // points as the first.
  if (!(moving && follow(previous, next, camera, minAreaFraction, true)) &&
      !follow(previous, next, camera, minAreaFraction, false)) {
    motion_ = cv::Matx33d::eye();
    return false;
  }
  // Reads right to left: old frame to picture, then picture to new frame. `before` had to be saved
  // because follow overwrites homography_.
  motion_ = homography_ * before.inv();
  if (double(framePoints_.size()) < settings_.replenishBelow * startCount_) replenish(next.size);
  return true;
}

void PageTracker::replenish(cv::Size frame) {
  std::vector<cv::Point2f> placed;
  cv::perspectiveTransform(spare_, placed, cv::Mat(homography_));
  // Away from the frame's edge (the flow needs its window) and from points already followed.
  const float margin = float(settings_.window);
  // With a window of 15, a 640x480 frame accepts points from 15 up to 625 across and up to 465
  // down.
  const cv::Rect2f inside(margin, margin, float(frame.width) - 2 * margin,
                          float(frame.height) - 2 * margin);
  const float apart = 0.5f * margin;
  for (std::size_t i = 0; i < placed.size() && int(framePoints_.size()) < settings_.maxPoints;
       ++i) {
    if (!inside.contains(placed[i])) continue;
    // Points added earlier in this loop are tested too, so new ones do not bunch up. With a window
    // of 15, a point is crowded when another is within 7.5 pixels on both axes.
    const bool crowded = std::any_of(framePoints_.begin(), framePoints_.end(), [&](cv::Point2f p) {
      return std::abs(p.x - placed[i].x) < apart && std::abs(p.y - placed[i].y) < apart;
    });
    if (crowded) continue;
    picturePoints_.push_back(spare_[i]);
    framePoints_.push_back(placed[i]);
    // Marked as not found, so laid points help the flow but cannot hide from wantsRefresh that the
    // detected ones are running out.
    found_.push_back(false);
  }
}

bool PageTracker::follow(const FlowFrame& previous, const FlowFrame& next,
                         const CameraIntrinsics& camera, double minAreaFraction, bool predicted) {
  std::vector<cv::Point2f> moved = framePoints_;
  // The prediction is only the flow's starting guess, which OPTFLOW_USE_INITIAL_FLOW makes it read
  // from `moved`. The search still compares against the windows at framePoints_.
  if (predicted) cv::perspectiveTransform(framePoints_, moved, cv::Mat(motion_));
  std::vector<uchar> status;
  std::vector<float> error;
  cv::calcOpticalFlowPyrLK(
      previous.pyramid, next.pyramid, framePoints_, moved, status, error,
      cv::Size(settings_.window, settings_.window), settings_.pyramidLevels,
      cv::TermCriteria(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 20, 0.03),
      predicted ? cv::OPTFLOW_USE_INITIAL_FLOW : 0);
  std::vector<cv::Point2f> picture, frame;
  std::vector<bool> found;
  const cv::Rect inside(0, 0, next.size.width, next.size.height);
  for (std::size_t i = 0; i < moved.size(); ++i)
    if (status[i] && error[i] < settings_.maxFlowError && inside.contains(cv::Point(moved[i])))
      picture.push_back(picturePoints_[i]), frame.push_back(moved[i]), found.push_back(found_[i]);
  // The stricter limit decides: with the default settings 100 points need 50 survivors, but 20
  // points need 12, not 10.
  if (int(frame.size()) < settings_.minPoints ||
      double(frame.size()) < settings_.minSurvivingShare * double(framePoints_.size()))
    return false;
  std::vector<uchar> inlier;
  // Fitted from the picture rather than the previous frame, so the result replaces the old
  // homography instead of being multiplied onto it.
  cv::Mat h = cv::findHomography(picture, frame, cv::RANSAC, settings_.ransacPixels, inlier);
  if (h.empty()) return false;
  std::vector<cv::Point2f> keptPicture, keptFrame;
  std::vector<bool> keptFound;
  for (std::size_t i = 0; i < inlier.size(); ++i)
    if (inlier[i])
      keptPicture.push_back(picture[i]), keptFrame.push_back(frame[i]),
          keptFound.push_back(found[i]);
  // Counted again because RANSAC has thrown out points that moved differently from the page.
  if (int(keptFrame.size()) < settings_.minPoints) return false;
  std::array<cv::Point2f, 4> corners{};
  if (!mapCorners(cv::Matx33d(h), picture_, corners) ||
      !plausiblePage(cv::Matx33d(h), corners, next.size, camera, minAreaFraction))
    return false;
  // State is written from here on, after the last check that can fail.
  homography_ = cv::Matx33d(h);
  corners_ = corners;
  picturePoints_ = std::move(keptPicture);
  framePoints_ = std::move(keptFrame);
  found_ = std::move(keptFound);
  // This count can only fall, since replenish adds no found points. A new detection needs a new
  // tracker.
  foundLeft_ = int(std::count(found_.begin(), found_.end(), true));
  return true;
}

}  // namespace arbook::ar::vision
