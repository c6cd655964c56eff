#include "platform/ar/vision/VisionTracker.h"

#include <algorithm>
#include <chrono>

#include "platform/ar/vision/PageGeometry.h"

namespace arbook::ar::vision {

VisionTracker::VisionTracker(VisionSettings settings)
    : settings_(settings), detector_(settings.features, settings.detector, settings.matching) {}

void VisionTracker::setLibrary(std::vector<ReferenceImage> images, FeatureCache& cache) {
  reset();
  images_ = std::move(images);
  detector_.setLibrary(images_, cache);
  // Only the features are needed from now on; a large library's pixels would fill the memory.
  for (ReferenceImage& image : images_) image.picture.release();
}

void VisionTracker::reset() {
  for (auto& [image, known] : known_) {
    known.report.state = TrackingState::None;
    pendingRemoved_.push_back(known.report);
  }
  known_.clear();
  previous_.reset();
}

void VisionTracker::dropFollowers() {
  for (auto& [image, known] : known_) known.tracker.reset();
  previous_.reset();
}

CameraIntrinsics VisionTracker::intrinsicsFor(cv::Size frame) const {
  if (intrinsics_ && intrinsics_->valid()) return *intrinsics_;
  return CameraIntrinsics::fromFieldOfView(frame, settings_.horizontalFieldOfView);
}

void VisionTracker::describe(int image, const std::array<cv::Point2f, 4>& corners,
                             const std::vector<cv::Point2f>& picturePoints,
                             const std::vector<cv::Point2f>& framePoints, cv::Size frame,
                             ImageReport& out) const {
  const ReferenceImage& reference = images_[image];
  const cv::Size picture = detector_.featuresOf(image).pictureSize;
  out.name = reference.name;
  out.corners = corners;
  out.state = TrackingState::Tracking;
  PagePose pose;
  if (solvePagePose(picturePoints, framePoints, picture, reference.physicalWidth,
                    intrinsicsFor(frame), pose) ||
      solvePoseFromCorners(corners, picture, reference.physicalWidth, intrinsicsFor(frame), pose))
    out.pose = pose;
}

// Follows every page that has a tracker; returns whether a fresh detection is wanted. A page
// whose follower has lost too many points is still followed (and `fading`) until a detection
// finds it again: in a quick move detection fails as well, and the follower may hold on.
bool VisionTracker::followKnown(const FlowFrame& flow, double timestamp, std::vector<int>& seen,
                                std::vector<int>& fading) {
  bool wantDetection = known_.empty();
  for (auto& [image, known] : known_) {
    if (known.tracker && previous_ &&
        known.tracker->track(*previous_, flow, intrinsicsFor(flow.size),
                             settings_.detector.minAreaFraction)) {
      const PageTracker& t = *known.tracker;
      describe(image, t.corners(), t.picturePoints(), t.framePoints(), flow.size, known.report);
      known.lastSeen = timestamp;
      seen.push_back(image);
      if (t.wantsRefresh()) fading.push_back(image), wantDetection = true;
    } else {
      known.tracker.reset();
      wantDetection = true;
    }
  }
  return wantDetection;
}

FrameReport VisionTracker::process(const cv::Mat& frame, double timestamp) {
  const auto started = std::chrono::steady_clock::now();
  FrameReport report;
  report.frameIndex = frameIndex_++;
  report.timestamp = timestamp;
  report.removed = std::move(pendingRemoved_);
  pendingRemoved_.clear();

  const cv::Mat grey = toGrey(frame);
  // The camera changed its frame size: points and pyramids of the old size mean nothing in the
  // new frames, so every followed page is found afresh (it stays known, limited until then).
  if (previous_ && previous_->size != grey.size()) dropFollowers();
  // The flow pyramid is only needed while some page is followed.
  std::optional<FlowFrame> flow;
  if (!known_.empty()) flow = FlowFrame::build(grey, settings_.tracker);
  std::vector<int> seen, fading;
  bool detect = !flow || followKnown(*flow, timestamp, seen, fading);
  detect = detect || report.frameIndex % std::max(1, settings_.detectEveryFrames) == 0;
  if (detect && !images_.empty()) {
    std::vector<bool> skip(images_.size(), false);
    std::vector<std::array<cv::Point2f, 4>> followed;
    for (int image : seen) {
      if (std::find(fading.begin(), fading.end(), image) != fading.end()) continue;
      skip[image] = true, followed.push_back(known_[image].report.corners);
    }
    for (const Detection& found :
         detector_.detect(grey, intrinsicsFor(grey.size()), skip, followed)) {
      const bool isNew = !known_.contains(found.image);
      Known& known = known_[found.image];
      // A fading follower that still holds more points than a detection made through blur
      // carries on; it asks again next frame.
      const bool isFollowed = std::find(seen.begin(), seen.end(), found.image) != seen.end();
      if (isFollowed && known.tracker &&
          known.tracker->framePoints().size() > found.framePoints.size())
        continue;
      known.tracker.emplace(found, detector_.featuresOf(found.image), settings_.tracker);
      describe(found.image, found.corners, found.picturePoints, found.framePoints, grey.size(),
               known.report);
      known.lastSeen = timestamp;
      known.state = TrackingState::Tracking;
      if (isNew) report.added.push_back(known.report);
      if (!isFollowed) seen.push_back(found.image);
    }
  }

  for (auto it = known_.begin(); it != known_.end();) {
    Known& known = it->second;
    const bool isSeen = std::find(seen.begin(), seen.end(), it->first) != seen.end();
    const bool justAdded =
        std::any_of(report.added.begin(), report.added.end(),
                    [&](const ImageReport& r) { return r.name == known.report.name; });
    if (!isSeen && timestamp - known.lastSeen > settings_.removeAfterSeconds) {
      known.report.state = TrackingState::None;
      report.removed.push_back(known.report);
      it = known_.erase(it);
      continue;
    }
    known.report.state = isSeen ? TrackingState::Tracking : TrackingState::Limited;
    if (!justAdded) report.updated.push_back(known.report);
    ++it;
  }
  if (!flow && !known_.empty()) flow = FlowFrame::build(grey, settings_.tracker);
  previous_ = std::move(flow);
  report.processingMilliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  return report;
}

}  // namespace arbook::ar::vision
