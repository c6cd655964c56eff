// The image-tracking pipeline for one camera: finds library pages in frames, follows found pages
// by optical flow, and turns what it sees into added / updated / removed reports with the
// tracking states. Single-threaded; VisionWorker runs it off the main thread.
#pragma once

#include <map>
#include <optional>

#include "platform/ar/vision/PageDetector.h"
#include "platform/ar/vision/PageTracker.h"

namespace arbook::ar::vision {

struct VisionSettings {
  FeatureSettings features;
  DetectorSettings detector;
  MatchSettings matching;
  TrackerSettings tracker;
  double horizontalFieldOfView = 60.0;  // degrees, used when no intrinsics are given
  double removeAfterSeconds = 1.0;      // a page unseen this long is given up (limited before)
  int detectEveryFrames = 5;            // look for further pages (beside those followed)
};

class VisionTracker {
 public:
  explicit VisionTracker(VisionSettings settings = {});

  // Replaces the library; every image known so far is reported removed by the next frame.
  void setLibrary(std::vector<ReferenceImage> images, FeatureCache& cache);
  // The library's names and printed widths (its pictures' pixels are not kept).
  const std::vector<ReferenceImage>& library() const { return images_; }

  // Fixed intrinsics; without them the camera comes from the field of view and the frame size.
  void setIntrinsics(const CameraIntrinsics& camera) { intrinsics_ = camera; }
  CameraIntrinsics intrinsicsFor(cv::Size frame) const;

  // One camera frame (BGR or grey) taken at `timestamp` seconds.
  FrameReport process(const cv::Mat& frame, double timestamp);

  // Forgets every page (the next frame reports them removed).
  void reset();

  const PageDetector& detector() const { return detector_; }

 private:
  struct Known {
    TrackingState state = TrackingState::Tracking;
    double lastSeen = 0;
    std::optional<PageTracker> tracker;
    ImageReport report;
  };

  void dropFollowers();
  bool followKnown(const FlowFrame& flow, double timestamp, std::vector<int>& seen,
                   std::vector<int>& fading);
  void describe(int image, const std::array<cv::Point2f, 4>& corners,
                const std::vector<cv::Point2f>& picturePoints,
                const std::vector<cv::Point2f>& framePoints, cv::Size frame,
                ImageReport& out) const;

  VisionSettings settings_;
  PageDetector detector_;
  std::vector<ReferenceImage> images_;
  std::optional<CameraIntrinsics> intrinsics_;
  std::map<int, Known> known_;
  std::vector<ImageReport> pendingRemoved_;
  std::optional<FlowFrame> previous_;
  std::uint64_t frameIndex_ = 0;
};

}  // namespace arbook::ar::vision
