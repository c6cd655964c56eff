#include "platform/ar/vision/PageDetector.h"

#include <algorithm>
#include <numeric>

#include <opencv2/calib3d.hpp>

#include "platform/ar/vision/PageGeometry.h"

namespace arbook::ar::vision {

PageDetector::PageDetector(FeatureSettings features, DetectorSettings detector,
                           MatchSettings matching)
    : featureSettings_(features), settings_(detector), index_(matching) {}

void PageDetector::setLibrary(const std::vector<ReferenceImage>& images, FeatureCache& cache) {
  features_ = cache.featuresOf(images, featureSettings_);
  std::vector<const FeatureSet*> all;
  for (const FeatureSet& f : features_) all.push_back(&f);
  index_.build(all);
}

std::vector<Detection> PageDetector::detect(const cv::Mat& grey, const CameraIntrinsics& camera,
                                            const std::vector<bool>& skip) const {
  if (index_.empty()) return {};
  const FeatureSet frame = extractFrameFeatures(grey, featureSettings_);
  return verify(frame, index_.match(frame.descriptors), skip, grey.size(), camera);
}

std::vector<Detection> PageDetector::detectLinear(const cv::Mat& grey,
                                                  const CameraIntrinsics& camera) const {
  if (index_.empty()) return {};
  const FeatureSet frame = extractFrameFeatures(grey, featureSettings_);
  return verify(frame, index_.matchLinear(frame.descriptors), {}, grey.size(), camera);
}

std::vector<Detection> PageDetector::verify(const FeatureSet& frame,
                                            const std::vector<FeatureMatch>& matches,
                                            const std::vector<bool>& skip, cv::Size frameSize,
                                            const CameraIntrinsics& camera) const {
  std::vector<int> votes(features_.size(), 0);
  for (const FeatureMatch& m : matches) ++votes[m.image];
  std::vector<int> order(features_.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](int a, int b) { return votes[a] > votes[b]; });
  std::vector<Detection> found;
  int tried = 0;
  for (int image : order) {
    if (votes[image] < settings_.minVotes || tried >= settings_.maxCandidates) break;
    if (image < int(skip.size()) && skip[image]) continue;
    ++tried;
    Detection detection;
    if (fit(image, frame, matches, frameSize, camera, detection))
      found.push_back(std::move(detection));
  }
  return found;
}

bool PageDetector::fit(int image, const FeatureSet& frame, const std::vector<FeatureMatch>& matches,
                       cv::Size frameSize, const CameraIntrinsics& camera, Detection& out) const {
  const FeatureSet& reference = features_[image];
  std::vector<cv::Point2f> picturePoints, framePoints;
  for (const FeatureMatch& m : matches) {
    if (m.image != image) continue;
    picturePoints.push_back(reference.points[m.referencePoint]);
    framePoints.push_back(frame.points[m.framePoint]);
  }
  std::vector<uchar> inlier;
  cv::Mat h = cv::findHomography(picturePoints, framePoints, cv::RANSAC, settings_.ransacPixels,
                                 inlier, 2000, 0.995);
  if (h.empty()) return false;
  std::vector<cv::Point2f> goodPicture, goodFrame;
  for (std::size_t i = 0; i < inlier.size(); ++i)
    if (inlier[i]) goodPicture.push_back(picturePoints[i]), goodFrame.push_back(framePoints[i]);
  const int inliers = int(goodPicture.size());
  if (inliers < settings_.minInliers ||
      inliers < settings_.minInlierRatio * double(picturePoints.size()))
    return false;
  // Refit on the inliers alone (least squares) for a steadier pose.
  cv::Mat refined = cv::findHomography(goodPicture, goodFrame, 0);
  if (!refined.empty()) h = refined;
  out.image = image;
  out.homography = cv::Matx33d(h);
  if (!mapCorners(out.homography, reference.pictureSize, out.corners)) return false;
  if (!plausiblePage(out.homography, out.corners, frameSize, camera, settings_.minAreaFraction))
    return false;
  out.picturePoints = std::move(goodPicture);
  out.framePoints = std::move(goodFrame);
  return true;
}

}  // namespace arbook::ar::vision
