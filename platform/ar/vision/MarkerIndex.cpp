#include "platform/ar/vision/MarkerIndex.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

#include <opencv2/features2d.hpp>

namespace arbook::ar::vision {
namespace {

constexpr int kNeighbours = 3;

struct Nearest {
  int row[kNeighbours];
  int distance[kNeighbours];
};

// Hamming distances of one query to candidate rows, keeping the three nearest distinct
// rows (a row met again through another table is not counted twice) and every row within
// `within` bits in `near` (a row met twice is listed twice). Built for the popcount instruction
// where the processor has it.
__attribute__((target_clones("popcnt", "default"))) void scanCandidates(
    const std::uint64_t* query, const std::uint8_t* base, const std::uint32_t* rows,
    std::uint32_t count, int within, Nearest& nearest,
    std::vector<std::pair<std::uint32_t, int>>& near) {
  for (std::uint32_t i = 0; i < count; ++i) {
    const int row = int(rows[i]);
    const std::uint64_t* ref =
        reinterpret_cast<const std::uint64_t*>(base + std::size_t(row) * kDescriptorBytes);
    const int d = __builtin_popcountll(query[0] ^ ref[0]) +
                  __builtin_popcountll(query[1] ^ ref[1]) +
                  __builtin_popcountll(query[2] ^ ref[2]) + __builtin_popcountll(query[3] ^ ref[3]);
    if (d <= within) near.emplace_back(rows[i], d);
    if (d >= nearest.distance[kNeighbours - 1]) continue;
    if (row == nearest.row[0] || row == nearest.row[1] || row == nearest.row[2]) continue;
    int k = kNeighbours - 1;
    while (k > 0 && nearest.distance[k - 1] > d) {
      nearest.distance[k] = nearest.distance[k - 1], nearest.row[k] = nearest.row[k - 1];
      --k;
    }
    nearest.distance[k] = d, nearest.row[k] = row;
  }
}

}  // namespace

MarkerIndex::MarkerIndex(MatchSettings settings) : settings_(settings) {}
MarkerIndex::~MarkerIndex() = default;

std::uint32_t MarkerIndex::keyOf(const Table& table, const std::uint8_t* descriptor) const {
  std::uint32_t key = 0;
  for (std::size_t j = 0; j < table.bits.size(); ++j) {
    const int bit = table.bits[j];
    key |= std::uint32_t((descriptor[bit >> 3] >> (bit & 7)) & 1) << j;
  }
  return key;
}

void MarkerIndex::build(const std::vector<const FeatureSet*>& images) {
  tables_.clear();
  firstRow_.clear();
  descriptors_.release();
  std::vector<cv::Mat> blocks;
  int total = 0;
  for (const FeatureSet* features : images) {
    firstRow_.push_back(total);
    if (features->size() == 0) continue;
    blocks.push_back(features->descriptors);
    total += int(features->size());
  }
  const double growth = std::clamp(std::log10(std::max<double>(1, images.size())) - 2.0, 0.0, 1.0);
  ratio_ = float(settings_.ratio + (settings_.ratioAtThousand - settings_.ratio) * growth);
  maxBucket_ = images.size() >= 100 ? std::uint32_t(std::max(0, settings_.maxBucket)) : 0;
  if (total == 0) return;
  cv::vconcat(blocks, descriptors_);
  // About two reference features per bucket on average (real descriptors crowd into far fewer
  // buckets than that): shorter keys make long buckets, longer keys let a true match fall into
  // a bucket the query never visits.
  const int keyBits = settings_.hashKeyBits > 0
                          ? settings_.hashKeyBits
                          : std::clamp(int(std::lround(std::log2(double(rows()) / 2.0))), 8, 20);
  // Keys are made of the bits that split the reference features most evenly: a bit that is
  // nearly always set would only halve the number of buckets in use.
  std::vector<double> ones(kDescriptorBytes * 8, 0.0);
  for (int r = 0; r < descriptors_.rows; ++r) {
    const std::uint8_t* d = descriptors_.ptr(r);
    for (int bit = 0; bit < int(ones.size()); ++bit) ones[bit] += (d[bit >> 3] >> (bit & 7)) & 1;
  }
  std::vector<int> positions(ones.size());
  for (int i = 0; i < int(positions.size()); ++i) positions[i] = i;
  std::sort(positions.begin(), positions.end(), [&](int a, int b) {
    return std::abs(ones[a] / descriptors_.rows - 0.5) <
           std::abs(ones[b] / descriptors_.rows - 0.5);
  });
  positions.resize(std::max<std::size_t>(positions.size() / 2, std::size_t(keyBits) * 2));
  std::mt19937 rng(0x5eed);
  tables_.resize(settings_.hashTables);
  for (Table& table : tables_) {
    std::shuffle(positions.begin(), positions.end(), rng);
    table.bits.assign(positions.begin(), positions.begin() + keyBits);
    const std::size_t buckets = std::size_t(1) << keyBits;
    table.start.assign(buckets + 1, 0);
    std::vector<std::uint32_t> keys(rows());
    for (std::size_t r = 0; r < rows(); ++r) {
      keys[r] = keyOf(table, descriptors_.ptr(int(r)));
      ++table.start[keys[r] + 1];
    }
    for (std::size_t k = 0; k < buckets; ++k) table.start[k + 1] += table.start[k];
    table.rows.resize(rows());
    std::vector<std::uint32_t> fill(table.start.begin(), table.start.end() - 1);
    for (std::size_t r = 0; r < rows(); ++r) table.rows[fill[keys[r]]++] = std::uint32_t(r);
  }
}

MarkerIndex::Owner MarkerIndex::ownerOf(int row) const {
  const int image =
      int(std::upper_bound(firstRow_.begin(), firstRow_.end(), row) - firstRow_.begin()) - 1;
  return {image, row - firstRow_[image]};
}

// Ratio test against the nearest candidate that is not the same picture's point: near-copies of
// one corner found at two scales of the same picture must not veto each other.
std::vector<FeatureMatch> MarkerIndex::accept(const cv::Mat& indices,
                                              const cv::Mat& distances) const {
  std::vector<FeatureMatch> accepted;
  for (int row = 0; row < indices.rows; ++row) {
    const int* index = indices.ptr<int>(row);
    const int* distance = distances.ptr<int>(row);
    if (index[0] < 0 || distance[0] > settings_.maxDistance) continue;
    const Owner best = ownerOf(index[0]);
    int next = settings_.maxDistance * 2;
    for (int k = 1; k < indices.cols; ++k) {
      if (index[k] < 0) break;
      if (ownerOf(index[k]).image != best.image) {
        next = distance[k];
        break;
      }
    }
    if (distance[0] >= ratio_ * next) continue;
    accepted.push_back({row, best.image, best.point, distance[0]});
  }
  return accepted;
}

IndexMatches MarkerIndex::match(const cv::Mat& frameDescriptors) const {
  if (tables_.empty() || frameDescriptors.empty()) return {};
  IndexMatches found;
  std::vector<std::pair<std::uint32_t, int>> near;
  cv::Mat indices(frameDescriptors.rows, kNeighbours, CV_32S, cv::Scalar(-1));
  cv::Mat distances(frameDescriptors.rows, kNeighbours, CV_32S, cv::Scalar(0));
  std::vector<std::pair<const std::uint32_t*, std::uint32_t>> buckets;  // rows and their count
  for (int q = 0; q < frameDescriptors.rows; ++q) {
    const std::uint8_t* query = frameDescriptors.ptr(q);
    // Find the buckets first and prefetch all their rows: the reference descriptors are too many
    // for the cache, and waiting for them one at a time would dominate the search.
    buckets.clear();
    for (const Table& table : tables_) {
      const std::uint32_t key = keyOf(table, query);
      const int flips = settings_.probeNeighbourKeys ? int(table.bits.size()) : 0;
      for (int flip = -1; flip < flips; ++flip) {
        const std::uint32_t probe = flip < 0 ? key : key ^ (1u << flip);
        const std::uint32_t first = table.start[probe], last = table.start[probe + 1];
        // A crowded bucket holds features common to many pictures: slow to scan, and its
        // nearest is rarely distinct enough to pass the ratio test.
        if (last == first || (maxBucket_ > 0 && last - first > maxBucket_)) continue;
        buckets.emplace_back(table.rows.data() + first, last - first);
      }
    }
    for (auto [rows, count] : buckets)
      for (std::uint32_t i = 0; i < count; ++i)
        __builtin_prefetch(descriptors_.data + std::size_t(rows[i]) * kDescriptorBytes);
    std::uint64_t words[4];
    std::memcpy(words, query, sizeof words);
    Nearest nearest;
    for (int k = 0; k < kNeighbours; ++k) nearest.row[k] = -1, nearest.distance[k] = 1 << 20;
    near.clear();
    for (auto [rows, count] : buckets)
      scanCandidates(words, descriptors_.data, rows, count, settings_.nearDistance, nearest, near);
    for (int k = 0; k < kNeighbours; ++k) {
      indices.at<int>(q, k) = nearest.row[k];
      distances.at<int>(q, k) = nearest.distance[k];
    }
    std::sort(near.begin(), near.end());
    near.erase(std::unique(near.begin(), near.end()), near.end());
    for (auto [row, distance] : near) {
      const Owner owner = ownerOf(int(row));
      found.near.push_back({q, owner.image, owner.point, distance});
    }
  }
  found.distinct = accept(indices, distances);
  return found;
}

// The matcher takes at most a quarter million reference rows at once, so the scan goes in blocks
// and keeps the nearest three over all of them.
std::vector<FeatureMatch> MarkerIndex::matchLinear(const cv::Mat& frameDescriptors) const {
  if (empty() || frameDescriptors.empty()) return {};
  constexpr int kBlock = 200000;
  cv::Mat indices(frameDescriptors.rows, kNeighbours, CV_32S, cv::Scalar(-1));
  cv::Mat distances(frameDescriptors.rows, kNeighbours, CV_32S, cv::Scalar(1 << 20));
  cv::BFMatcher matcher(cv::NORM_HAMMING);
  for (int first = 0; first < descriptors_.rows; first += kBlock) {
    const cv::Mat block = descriptors_.rowRange(first, std::min(descriptors_.rows, first + kBlock));
    std::vector<std::vector<cv::DMatch>> knn;
    matcher.knnMatch(frameDescriptors, block, knn, kNeighbours);
    for (int row = 0; row < int(knn.size()); ++row) {
      Nearest nearest;
      for (int k = 0; k < kNeighbours; ++k)
        nearest.row[k] = indices.at<int>(row, k), nearest.distance[k] = distances.at<int>(row, k);
      for (const cv::DMatch& m : knn[row]) {
        int k = kNeighbours - 1;
        const int d = int(m.distance);
        if (d >= nearest.distance[k]) continue;
        while (k > 0 && nearest.distance[k - 1] > d) {
          nearest.distance[k] = nearest.distance[k - 1], nearest.row[k] = nearest.row[k - 1];
          --k;
        }
        nearest.distance[k] = d, nearest.row[k] = first + m.trainIdx;
      }
      for (int k = 0; k < kNeighbours; ++k)
        indices.at<int>(row, k) = nearest.row[k], distances.at<int>(row, k) = nearest.distance[k];
    }
  }
  return accept(indices, distances);
}

}  // namespace arbook::ar::vision
