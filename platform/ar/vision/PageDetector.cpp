/*
 * Finds which library pictures are visible in a camera frame and where. Frame features are matched
 * against an index of all reference features, the matches vote for pictures, and the pictures with
 * most votes are tested by fitting a homography from picture to frame. When a picture has votes
 * but was not found, one more search may follow: of the uncovered rest of the frame if other pages
 * were found, or of an enlarged region if none was. The library must be set before detecting, as
 * image numbers index both the stored features and the index built from them; until then detection
 * returns nothing.
 */
#include "platform/ar/vision/PageDetector.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include "platform/ar/vision/PageGeometry.h"

namespace arbook::ar::vision {

PageDetector::PageDetector(FeatureSettings features, DetectorSettings detector,
                           MatchSettings matching)
    : featureSettings_(features), settings_(detector), index_(matching) {}

// The features stay in the member after the index is built, because fitting needs their points and
// picture sizes. Both keep the same order, which makes a match's image number valid in either.
void PageDetector::setLibrary(const std::vector<ReferenceImage>& images, FeatureCache& cache) {
  features_ = cache.featuresOf(images, featureSettings_);
  std::vector<const FeatureSet*> all;
  for (const FeatureSet& f : features_) all.push_back(&f);
  index_.build(all);
  // Grows with the logarithm of the library size, on the same curve as the index's ratio: 0 up to
  // 100 pictures, about 0.5 at 316, and 1 from 1,000 on. The vote threshold moves between its two
  // settings accordingly.
  const double growth =
      std::clamp(std::log10(std::max<double>(1, features_.size())) - 2.0, 0.0, 1.0);
  closerLookVotes_ =
      int(std::lround(settings_.closerLookVotes +
                      (settings_.closerLookVotesAtThousand - settings_.closerLookVotes) * growth));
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
    // The line is centred on the edge, so a thickness of 9 clears about four pixels beyond the
    // quadrilateral.
    cv::polylines(mask, corners, true, cv::Scalar(0), 9);
  }
  return mask;
}

}  // namespace

std::vector<Detection> PageDetector::detect(
    const cv::Mat& grey, const CameraIntrinsics& camera, const std::vector<bool>& skip,
    const std::vector<std::array<cv::Point2f, 4>>& covered) const {
  if (index_.empty()) return {};
  const FeatureSet frame =
      extractFrameFeatures(grey, featureSettings_, outside(grey.size(), covered));
  Look look = verify(frame, index_.match(frame.descriptors), skip, grey.size(), camera);
  // The weak votes belong to the strongest picture that was neither found nor skipped. At most one
  // of the two extra searches starts here, and neither starts itself again, which bounds the work
  // per frame.
  if (!look.found.empty() && look.weakVotes >= settings_.secondLookVotes)
    secondLook(grey, camera, skip, covered, look.found);
  else if (look.found.empty() && look.weakVotes >= closerLookVotes_)
    closerLook(grey, camera, look, look.found);
  return std::move(look.found);
}

// The first look's features crowd on the found pages; the rest of the frame gets its own, and a
// closer look where a further picture had a few votes there.
void PageDetector::secondLook(const cv::Mat& grey, const CameraIntrinsics& camera,
                              std::vector<bool> skip,
                              std::vector<std::array<cv::Point2f, 4>> covered,
                              std::vector<Detection>& found) const {
  // The caller's list may be shorter than the library; it is resized so that any found image can
  // be marked. Both lists are copies, so the caller's stay as they were.
  skip.resize(features_.size(), false);
  for (const Detection& d : found) covered.push_back(d.corners), skip[d.image] = true;
  const cv::Mat mask = outside(grey.size(), covered);
  // Counts the pixels left uncovered: with a setting of 0.25, a 640 by 480 frame needs 76,800 of
  // them to go on.
  if (cv::countNonZero(mask) < settings_.secondLookArea * double(grey.size().area())) return;
  // A share of the usual number: 0.5 of 600 gives 300. Should it round to 0, the extraction falls
  // back to the full number.
  const FeatureSet rest = extractFrameFeatures(
      grey, featureSettings_, mask,
      int(std::lround(settings_.secondLookFeatures * featureSettings_.frameFeatures)));
  Look look = verify(rest, index_.match(rest.descriptors), skip, grey.size(), camera);
  for (Detection& d : look.found) found.push_back(std::move(d));
  if (look.found.empty() && look.weakVotes >= closerLookVotes_)
    closerLook(grey, camera, look, found);
}

namespace {

// Where most of the votes lie (the middle 60 % of them each way), grown to take in the rest of
// the page around them, within the frame.
cv::Rect regionOf(std::vector<cv::Point2f> points, cv::Size frame) {
  // Cuts a fifth of the points off each end, so stray votes do not stretch the region: of 10
  // sorted values it returns those at 2 and 7. Below five points nothing is cut. There must be at
  // least one point.
  auto middle = [&](auto coordinate) {
    std::sort(points.begin(), points.end(),
              [&](cv::Point2f a, cv::Point2f b) { return coordinate(a) < coordinate(b); });
    const std::size_t n = points.size();
    return std::pair(coordinate(points[n / 5]), coordinate(points[n - 1 - n / 5]));
  };
  const auto [left, right] = middle([](cv::Point2f p) { return p.x; });
  const auto [top, bottom] = middle([](cv::Point2f p) { return p.y; });
  // The larger side sets the margin for both directions: a spread of 100 by 60 grows by 75 on each
  // side to 250 by 210. The minimum of 32 still gives a single point a margin of 24.
  const float grow = 0.75f * std::max({right - left, bottom - top, 32.0f});
  const cv::Rect region(cv::Point(cvFloor(left - grow), cvFloor(top - grow)),
                        cv::Point(cvCeil(right + grow), cvCeil(bottom + grow)));
  // The crop that follows must lie inside the frame, or OpenCV throws.
  return region & cv::Rect(cv::Point(0, 0), frame);
}

}  // namespace

void PageDetector::closerLook(const cv::Mat& grey, const CameraIntrinsics& camera, const Look& look,
                              std::vector<Detection>& found) const {
  const cv::Rect region = regionOf(look.weakPoints, grey.size());
  // Votes scattered over too much of the frame do not point to one place, so no closer look is
  // taken.
  if (region.area() > settings_.closerLookArea * double(grey.size().area())) return;
  cv::Mat enlarged;
  cv::resize(grey(region), enlarged, {}, settings_.closerLookScale, settings_.closerLookScale,
             cv::INTER_LINEAR);
  // Features of the enlarged region, with their points back in frame pixels.
  FeatureSet closer =
      extractFrameFeatures(enlarged, featureSettings_, {}, settings_.closerLookFeatures);
  const float back = float(1.0 / settings_.closerLookScale);
  // Scale first, then shift: at scale 2 with the region starting at (100, 50), the enlarged point
  // (60, 40) becomes (130, 70). The fit and its pixel tolerance then work in frame pixels as
  // usual.
  for (cv::Point2f& p : closer.points) p = p * back + cv::Point2f(region.tl());
  closer.pictureSize = grey.size();
  Detection detection;
  // Only the picture that drew the votes is tested, without a new vote, though its features still
  // compete with the whole library in the index.
  if (fitCandidate(look.weakImage, closer, index_.match(closer.descriptors), grey.size(), camera,
                   detection))
    found.push_back(std::move(detection));
}

std::vector<Detection> PageDetector::detectLinear(const cv::Mat& grey,
                                                  const CameraIntrinsics& camera) const {
  if (index_.empty()) return {};
  const FeatureSet frame = extractFrameFeatures(grey, featureSettings_);
  // No near matches are passed, so candidates are fitted on distinct matches alone, and no further
  // look follows.
  return verify(frame, {index_.matchLinear(frame.descriptors), {}}, {}, grey.size(), camera).found;
}

// Adds to the distinct matches those frame points whose best near feature in this picture clearly
// beats the picture's other places. Other pictures are ignored here. Each frame point is used at
// most once, which `taken` ensures.
std::vector<FeatureMatch> PageDetector::ownMatchesOf(int image,
                                                     const std::vector<FeatureMatch>& distinct,
                                                     const std::vector<FeatureMatch>& near,
                                                     std::size_t framePoints) const {
  std::vector<FeatureMatch> own = distinct;
  std::vector<bool> taken(framePoints, false);
  for (const FeatureMatch& m : own) taken[m.framePoint] = true;
  const std::vector<cv::Point2f>& points = features_[image].points;
  // In picture pixels: 0.05 of a picture 800 wide is 40. Features closer than this count as copies
  // of one corner, learnt from several views or scales, and do not rival each other.
  const double apart = settings_.ownApart * features_[image].pictureSize.width;
  // `near` lists each frame point's near features together.
  for (auto first = near.begin(); first != near.end();) {
    auto last = first;
    const FeatureMatch* best = nullptr;
    for (; last != near.end() && last->framePoint == first->framePoint; ++last)
      if (last->image == image && (!best || last->distance < best->distance)) best = &*last;
    if (best && !taken[best->framePoint]) {
      // Without a rival in the near list the match passes. With a ratio of 0.85, a best of 40
      // passes against a rival at 50 (limit 42.5) but not at 45 (limit 38.25).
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
  // A failed fit may leave `out` partly filled; the second attempt overwrites it, and callers use
  // it only on success.
  if (fit(image, frame, distinct, frameSize, camera, out)) return true;
  if (settings_.ownRatio <= 0 || matches.near.empty()) return false;
  return fit(image, frame, ownMatchesOf(image, distinct, matches.near, frame.size()), frameSize,
             camera, out);
}

PageDetector::Look PageDetector::verify(const FeatureSet& frame, const IndexMatches& matches,
                                        const std::vector<bool>& skip, cv::Size frameSize,
                                        const CameraIntrinsics& camera) const {
  std::vector<int> votes(features_.size(), 0);
  for (const FeatureMatch& m : matches.distinct) ++votes[m.image];
  std::vector<int> order(features_.size());
  std::iota(order.begin(), order.end(), 0);
  // Most votes first, which lets both loops below stop early. Pictures with equal votes come in no
  // particular order.
  std::sort(order.begin(), order.end(), [&](int a, int b) { return votes[a] > votes[b]; });
  Look look;
  int tried = 0;
  for (int image : order) {
    if (votes[image] < settings_.minVotes || tried >= settings_.maxCandidates) break;
    if (image < int(skip.size()) && skip[image]) continue;
    // Skipped pictures do not use up a try, but failed fits do.
    ++tried;
    Detection detection;
    if (fitCandidate(image, frame, matches, frameSize, camera, detection))
      look.found.push_back(std::move(detection));
  }
  for (int image : order) {
    const bool isSkipped = image < int(skip.size()) && skip[image];
    const bool isFound = std::any_of(look.found.begin(), look.found.end(),
                                     [image](const Detection& d) { return d.image == image; });
    if (isSkipped || isFound) continue;
    // The order is descending, so nobody after this one has votes either. The picture reported may
    // have failed its fit or had too few votes to be tried.
    if (votes[image] == 0) break;
    look.weakImage = image, look.weakVotes = votes[image];
    for (const FeatureMatch& m : matches.distinct)
      if (m.image == image) look.weakPoints.push_back(frame.points[m.framePoint]);
    break;
  }
  return look;
}

bool PageDetector::fit(int image, const FeatureSet& frame, const std::vector<FeatureMatch>& matches,
                       cv::Size frameSize, const CameraIntrinsics& camera, Detection& out) const {
  const FeatureSet& reference = features_[image];
  std::vector<cv::Point2f> picturePoints, framePoints;
  for (const FeatureMatch& m : matches) {
    picturePoints.push_back(reference.points[m.referencePoint]);
    framePoints.push_back(frame.points[m.framePoint]);
  }
  // findHomography needs at least four pairs, so minInliers must not be set below four.
  if (int(picturePoints.size()) < settings_.minInliers) return false;
  std::vector<uchar> inlier;
  // Maps picture to frame, so the RANSAC tolerance is measured in frame pixels.
  cv::Mat h = cv::findHomography(picturePoints, framePoints, cv::RANSAC, settings_.ransacPixels,
                                 inlier, 2000, 0.995);
  if (h.empty()) return false;
  std::vector<cv::Point2f> goodPicture, goodFrame;
  for (std::size_t i = 0; i < inlier.size(); ++i)
    if (inlier[i]) goodPicture.push_back(picturePoints[i]), goodFrame.push_back(framePoints[i]);
  const int inliers = int(goodPicture.size());
  // The share matters when there are many matches: at a ratio of 0.2, 100 matches need 20 inliers,
  // however low the fixed minimum is.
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
  // If the refit gives no result, the RANSAC homography stays in use.
  if (!refined.empty()) h = refined;
  out.image = image;
  out.homography = cv::Matx33d(h);
  if (!mapCorners(out.homography, reference.pictureSize, out.corners)) return false;
  if (!plausiblePage(out.homography, out.corners, frameSize, camera, settings_.minAreaFraction))
    return false;
  // Handed over only once every test has passed; entry i of one list pairs with entry i of the
  // other.
  out.picturePoints = std::move(goodPicture);
  out.framePoints = std::move(goodFrame);
  return true;
}

}  // namespace arbook::ar::vision
