// Keeps the features of reference pictures on disk, so each picture is analysed once. An entry is
// keyed by the picture's pixels and the detector settings: a changed picture or setting makes a
// new entry, and a damaged file is recomputed, never trusted.
#pragma once

#include <atomic>
#include <filesystem>
#include <optional>

#include "platform/ar/vision/FeatureSet.h"
#include "platform/ar/vision/VisionTypes.h"

namespace arbook::ar::vision {

class FeatureCache {
 public:
  // An empty folder turns the cache off (features are computed every time).
  explicit FeatureCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // The cached features of `picture`, computing and storing them when absent or unreadable.
  FeatureSet featuresOf(const cv::Mat& picture, const FeatureSettings& settings);

  // The features of every library image, in order: read from the cache, the others computed on a
  // few threads (decoding pictures kept on disk only then) and stored.
  std::vector<FeatureSet> featuresOf(const std::vector<ReferenceImage>& images,
                                     const FeatureSettings& settings);

  // How many pictures were analysed (not read from disk) by this cache object.
  int computedCount() const { return computed_; }

  std::optional<FeatureSet> load(const std::filesystem::path& file, std::uint64_t key) const;
  bool store(const std::filesystem::path& file, std::uint64_t key, const FeatureSet& f) const;
  std::filesystem::path fileFor(std::uint64_t key) const;

  static std::uint64_t keyOf(const cv::Mat& picture, const FeatureSettings& settings);
  // Keyed by the picture's pixels when it is in memory, else by its file's bytes (no decoding).
  static std::uint64_t keyOf(const ReferenceImage& image, const FeatureSettings& settings);

 private:
  FeatureSet compute(const cv::Mat& picture, std::uint64_t key, const FeatureSettings& settings);

  std::filesystem::path folder_;
  std::atomic<int> computed_ = 0;
};

}  // namespace arbook::ar::vision
