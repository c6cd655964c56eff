// Finds, for every feature of a camera frame, the most similar feature among all reference
// pictures at once. A locality-sensitive hash index over every reference descriptor (bit-sampling
// tables, probed at the query's key and at every key one bit away) keeps the cost nearly flat in
// the number of pictures; the linear scan is kept as the measured baseline.
#pragma once

#include <memory>
#include <vector>

#include "platform/ar/vision/FeatureSet.h"

namespace arbook::ar::vision {

struct FeatureMatch {
  int framePoint = 0;
  int image = 0;           // index into the library
  int referencePoint = 0;  // index into that picture's features
  int distance = 0;        // Hamming distance in bits
};

// What the index found for the features of one frame.
struct IndexMatches {
  // Each frame feature's nearest reference feature, kept when no other picture comes close.
  std::vector<FeatureMatch> distinct;
  // Every reference feature met within the near distance, by frame point: a picture chosen by
  // its distinct matches is matched against its own features from these (another picture's
  // near copy of a feature must not veto it then).
  std::vector<FeatureMatch> near;
};

struct MatchSettings {
  int maxDistance = 64;   // of 256 bits
  int nearDistance = 56;  // near features are listed within this (a longer list costs more)
  float ratio = 0.8f;     // best must beat the next different candidate by this factor
  // The more pictures, the likelier some other picture has a feature near any given one: the
  // ratio eases from `ratio` at 100 pictures to this at 1,000 (and stays there beyond).
  float ratioAtThousand = 0.9f;
  int hashTables = 12;
  int hashKeyBits = 0;              // 0: chosen from the number of reference features
  bool probeNeighbourKeys = false;  // also visit the buckets one key bit away (slower)
  // In a library of 100 pictures or more, buckets holding more rows are passed over (0: never).
  int maxBucket = 256;
};

class MarkerIndex {
 public:
  explicit MarkerIndex(MatchSettings settings = {});
  ~MarkerIndex();
  MarkerIndex(const MarkerIndex&) = delete;
  MarkerIndex& operator=(const MarkerIndex&) = delete;

  void build(const std::vector<const FeatureSet*>& images);
  bool empty() const { return rows() == 0; }

  // Matches that pass the distance and ratio tests (at most one per frame feature), and the near
  // reference features of every frame feature.
  IndexMatches match(const cv::Mat& frameDescriptors) const;

  // The same tests by comparing with every reference feature of every picture (the baseline).
  std::vector<FeatureMatch> matchLinear(const cv::Mat& frameDescriptors) const;

 private:
  struct Owner {
    int image, point;
  };
  struct Table {
    std::vector<int> bits;             // sampled bit positions, one per key bit
    std::vector<std::uint32_t> start;  // bucket k holds rows[start[k] .. start[k + 1])
    std::vector<std::uint32_t> rows;
  };
  std::uint32_t keyOf(const Table& table, const std::uint8_t* descriptor) const;
  std::size_t rows() const { return std::size_t(descriptors_.rows); }
  // Rows are stored picture after picture: the owner is found from the pictures' first rows (a
  // small array that stays in the cache, unlike a table of every row's owner).
  Owner ownerOf(int row) const;
  std::vector<FeatureMatch> accept(const cv::Mat& indices, const cv::Mat& distances) const;

  MatchSettings settings_;
  float ratio_ = 0.8f;           // for the library's size
  std::uint32_t maxBucket_ = 0;  // 0: every bucket is scanned
  cv::Mat descriptors_;          // every reference descriptor, one row each
  std::vector<int> firstRow_;    // of each picture
  std::vector<Table> tables_;
};

}  // namespace arbook::ar::vision
