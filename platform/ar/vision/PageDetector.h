// Finds library pages in one camera frame: frame features are matched against every reference
// picture through the index, pictures with enough votes get a homography fitted by RANSAC, and
// only a fit that looks like a real page seen by a camera counts as a detection.
#pragma once

#include <vector>

#include "platform/ar/vision/FeatureCache.h"
#include "platform/ar/vision/MarkerIndex.h"
#include "platform/ar/vision/VisionTypes.h"

namespace arbook::ar::vision {

struct DetectorSettings {
  int minVotes = 12;      // matched features before a picture is worth a fit
  int maxCandidates = 4;  // pictures fitted per frame, most votes first
  int minInliers = 15;    // features agreeing with the homography
  double minInlierRatio = 0.25;
  double ransacPixels = 4.0;
  double minAreaFraction = 0.02;  // of the frame
  double minInlierSpread = 0.02;  // the inliers' bounding box, of the picture's area
  // After a page is found, a second look at the rest of the frame when this share of it is left:
  // the first look's features crowd on the found page and may leave too few on another one.
  double secondLookArea = 0.35;
  double secondLookFeatures = 0.6;  // of the frame's feature count
  int secondLookVotes = 5;          // only when another picture had this many votes at first
  // A candidate picture is fitted on its own matches too: a frame feature whose nearest feature
  // of that picture stands out among the picture's own features (by this ratio) counts, even
  // when another picture holds a near copy of it. In a large library such copies abound and the
  // distinct matches alone leave too few to fit. 0: distinct matches only.
  float ownRatio = 0.8f;
  double ownApart = 0.02;  // of the picture's width: nearer features count as one place
  // When nothing is found but one picture had this many votes, its votes' region of the frame is
  // enlarged by `closerLookScale` and looked at again: a small page's corners are too few and too
  // fine at the frame's own scale. Regions over `closerLookArea` of the frame are left alone.
  int closerLookVotes = 5;
  // Distinct votes grow fewer as the library grows: the gate eases from `closerLookVotes` at 100
  // pictures to this at 1,000 (log scale, as the index's ratio test).
  int closerLookVotesAtThousand = 3;
  double closerLookScale = 2.0;
  double closerLookArea = 0.3;
  int closerLookFeatures = 500;
};

// A page found in a frame, with the features that agree on where it is.
struct Detection {
  int image = 0;
  cv::Matx33d homography;  // picture pixels to frame pixels
  std::array<cv::Point2f, 4> corners{};
  std::vector<cv::Point2f> picturePoints, framePoints;  // inlier correspondences
};

class PageDetector {
 public:
  PageDetector(FeatureSettings features = {}, DetectorSettings detector = {},
               MatchSettings matching = {});

  // Analyses (or reads from the cache) every picture and indexes them all.
  void setLibrary(const std::vector<ReferenceImage>& images, FeatureCache& cache);
  int imageCount() const { return int(features_.size()); }
  const FeatureSet& featuresOf(int image) const { return features_[image]; }

  // Pages in a grey frame from `camera`, skipping the images marked in `skip` and looking outside
  // the quadrilaterals `covered` (pages already followed).
  std::vector<Detection> detect(const cv::Mat& grey, const CameraIntrinsics& camera,
                                const std::vector<bool>& skip = {},
                                const std::vector<std::array<cv::Point2f, 4>>& covered = {}) const;

  // The same with the linear scan instead of the index (the baseline).
  std::vector<Detection> detectLinear(const cv::Mat& grey, const CameraIntrinsics& camera) const;

 private:
  // What one look at a frame's features found, and the picture with the most votes that was
  // neither found nor skipped (-1 when none had a vote), with the frame points of those votes.
  struct Look {
    std::vector<Detection> found;
    int weakImage = -1;
    int weakVotes = 0;
    std::vector<cv::Point2f> weakPoints;
  };
  Look verify(const FeatureSet& frame, const IndexMatches& matches, const std::vector<bool>& skip,
              cv::Size frameSize, const CameraIntrinsics& camera) const;
  void secondLook(const cv::Mat& grey, const CameraIntrinsics& camera, std::vector<bool> skip,
                  std::vector<std::array<cv::Point2f, 4>> covered,
                  std::vector<Detection>& found) const;
  void closerLook(const cv::Mat& grey, const CameraIntrinsics& camera, const Look& look,
                  std::vector<Detection>& found) const;
  bool fitCandidate(int image, const FeatureSet& frame, const IndexMatches& matches,
                    cv::Size frameSize, const CameraIntrinsics& camera, Detection& out) const;
  // The picture's distinct matches and those of its own matches that add a frame point.
  std::vector<FeatureMatch> ownMatchesOf(int image, const std::vector<FeatureMatch>& distinct,
                                         const std::vector<FeatureMatch>& near,
                                         std::size_t framePoints) const;
  // `matches` are the picture's own.
  bool fit(int image, const FeatureSet& frame, const std::vector<FeatureMatch>& matches,
           cv::Size frameSize, const CameraIntrinsics& camera, Detection& out) const;

  FeatureSettings featureSettings_;
  DetectorSettings settings_;
  int closerLookVotes_ = 5;  // for the library's size
  std::vector<FeatureSet> features_;
  MarkerIndex index_;
};

}  // namespace arbook::ar::vision
