#include "platform/ar/vision/PageDetector.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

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

namespace {

// The frame outside the given quadrilaterals (slightly grown, so that their edges do not count);
// empty when nothing is covered.
cv::Mat outside(cv::Size frame, const std::vector<std::array<cv::Point2f, 4>>& covered) {
  if (covered.empty()) return {};
  cv::Mat mask(frame, CV_8U, cv::Scalar(255));
  for (const std::array<cv::Point2f, 4>& quad : covered) {
    std::vector<cv::Point> corners;
    for (cv::Point2f c : quad) corners.emplace_back(cvRound(c.x), cvRound(c.y));
    cv::fillConvexPoly(mask, corners, cv::Scalar(0));
    cv::polylines(mask, corners, true, cv::Scalar(0), 9);
  }
  return mask;
}

}  // namespace

std::vector<Detection> PageDetector::detect(
    const cv::Mat& grey, const CameraIntrinsics& camera, const std::vector<bool>& skip,
    const std::vector<std::array<cv::Point2f, 4>>& covered) const {
  if (index_.empty()) return {};
  cv::Mat mask = outside(grey.size(), covered);
  const FeatureSet frame = extractFrameFeatures(grey, featureSettings_, mask);
  int otherVotes = 0;
  std::vector<Detection> found =
      verify(frame, index_.match(frame.descriptors), skip, grey.size(), camera, &otherVotes);
  if (found.empty() || otherVotes < settings_.secondLookVotes) return found;
  std::vector<std::array<cv::Point2f, 4>> taken = covered;
  std::vector<bool> done = skip;
  done.resize(features_.size(), false);
  for (const Detection& d : found) taken.push_back(d.corners), done[d.image] = true;
  mask = outside(grey.size(), taken);
  if (cv::countNonZero(mask) < settings_.secondLookArea * double(grey.size().area())) return found;
  const FeatureSet rest = extractFrameFeatures(
      grey, featureSettings_, mask,
      int(std::lround(settings_.secondLookFeatures * featureSettings_.frameFeatures)));
  for (Detection& d : verify(rest, index_.match(rest.descriptors), done, grey.size(), camera))
    found.push_back(std::move(d));
  return found;
}

std::vector<Detection> PageDetector::detectLinear(const cv::Mat& grey,
                                                  const CameraIntrinsics& camera) const {
  if (index_.empty()) return {};
  const FeatureSet frame = extractFrameFeatures(grey, featureSettings_);
  return verify(frame, {index_.matchLinear(frame.descriptors), {}}, {}, grey.size(), camera);
}

std::vector<FeatureMatch> PageDetector::ownMatchesOf(int image,
                                                     const std::vector<FeatureMatch>& distinct,
                                                     const std::vector<FeatureMatch>& near,
                                                     std::size_t framePoints) const {
  std::vector<FeatureMatch> own = distinct;
  std::vector<bool> taken(framePoints, false);
  for (const FeatureMatch& m : own) taken[m.framePoint] = true;
  const std::vector<cv::Point2f>& points = features_[image].points;
  const double apart = settings_.ownApart * features_[image].pictureSize.width;
  // `near` lists each frame point's near features together.
  for (auto first = near.begin(); first != near.end();) {
    auto last = first;
    const FeatureMatch* best = nullptr;
    for (; last != near.end() && last->framePoint == first->framePoint; ++last)
      if (last->image == image && (!best || last->distance < best->distance)) best = &*last;
    if (best && !taken[best->framePoint]) {
      int rival = std::numeric_limits<int>::max();
      for (auto it = first; it != last; ++it)
        if (it->image == image &&
            cv::norm(points[it->referencePoint] - points[best->referencePoint]) > apart)
          rival = std::min(rival, it->distance);
      if (best->distance < settings_.ownRatio * double(rival)) own.push_back(*best);
    }
    first = last;
  }
  return own;
}

// Distinct matches first: they hold fewer outliers. Own matches only when those do not fit.
bool PageDetector::fitCandidate(int image, const FeatureSet& frame, const IndexMatches& matches,
                                cv::Size frameSize, const CameraIntrinsics& camera,
                                Detection& out) const {
  std::vector<FeatureMatch> distinct;
  for (const FeatureMatch& m : matches.distinct)
    if (m.image == image) distinct.push_back(m);
  if (fit(image, frame, distinct, frameSize, camera, out)) return true;
  if (settings_.ownRatio <= 0 || matches.near.empty()) return false;
  return fit(image, frame, ownMatchesOf(image, distinct, matches.near, frame.size()), frameSize,
             camera, out);
}

std::vector<Detection> PageDetector::verify(const FeatureSet& frame, const IndexMatches& matches,
                                            const std::vector<bool>& skip, cv::Size frameSize,
                                            const CameraIntrinsics& camera, int* hint) const {
  std::vector<int> votes(features_.size(), 0);
  for (const FeatureMatch& m : matches.distinct) ++votes[m.image];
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
    if (fitCandidate(image, frame, matches, frameSize, camera, detection))
      found.push_back(std::move(detection));
  }
  if (hint) {
    *hint = 0;
    for (int image = 0; image < int(votes.size()); ++image) {
      const bool isSkipped = image < int(skip.size()) && skip[image];
      const bool isFound = std::any_of(found.begin(), found.end(),
                                       [image](const Detection& d) { return d.image == image; });
      if (!isSkipped && !isFound) *hint = std::max(*hint, votes[image]);
    }
  }
  return found;
}

bool PageDetector::fit(int image, const FeatureSet& frame, const std::vector<FeatureMatch>& matches,
                       cv::Size frameSize, const CameraIntrinsics& camera, Detection& out) const {
  const FeatureSet& reference = features_[image];
  std::vector<cv::Point2f> picturePoints, framePoints;
  for (const FeatureMatch& m : matches) {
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
  // Agreeing features packed in a spot of the picture are a motif it shares with something in
  // view (a printed shape, a logo), not the page.
  if (cv::boundingRect(goodPicture).area() <
      settings_.minInlierSpread * double(reference.pictureSize.area()))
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
