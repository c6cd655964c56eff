/*
 * Looks up picture features on disk by a 64-bit key and computes those that are absent. keyOf()
 * hashes the settings together with the picture's content, fileFor() turns the key into a file
 * name, and load() accepts a file only if its header and length fit. On a miss compute() extracts
 * the features and stores them for the next run. The list version of featuresOf() does the lookups
 * on the calling thread and then shares the misses among several threads.
 */
#include "platform/ar/vision/FeatureCache.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <opencv2/imgcodecs.hpp>

#include <unistd.h>

namespace arbook::ar::vision {
namespace {

constexpr char kMagic[4] = {'A', 'R', 'B', 'F'};
// load() rejects files with another number, so raising this makes existing entries be computed
// again; do so when the layout below changes.
constexpr std::uint32_t kVersion = 1;

// Written and read as raw bytes, 32 in all, in the machine's own byte order. The points follow it,
// then the descriptors.
struct Header {
  char magic[4];
  std::uint32_t version;
  std::uint64_t key;
  std::int32_t width, height, count, reserved;
};

}  // namespace

std::uint64_t FeatureCache::keyOf(const cv::Mat& picture, const FeatureSettings& settings) {
  std::uint64_t hash = settings.fingerprint();
  auto mix = [&hash](const unsigned char* bytes, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  };
  // Size and type go in first, so pictures with the same bytes but another shape, such as 2x3 and
  // 3x2, get different keys.
  const std::int32_t shape[3] = {picture.cols, picture.rows, picture.type()};
  mix(reinterpret_cast<const unsigned char*>(shape), sizeof shape);
  // Goes row by row because a Mat may have gaps between rows, and those bytes must not affect the
  // key.
  for (int y = 0; y < picture.rows; ++y) mix(picture.ptr(y), picture.cols * picture.elemSize());
  return hash;
}

std::filesystem::path FeatureCache::fileFor(std::uint64_t key) const {
  char name[32];
  // Always 16 hex digits: key 26 becomes "000000000000001a.features", 25 characters, which fits
  // the buffer.
  std::snprintf(name, sizeof name, "%016llx.features", static_cast<unsigned long long>(key));
  return folder_ / name;
}

std::optional<FeatureSet> FeatureCache::load(const std::filesystem::path& file,
                                             std::uint64_t key) const {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  Header header{};
  if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return std::nullopt;
  // The key is compared again although the file name already holds it, so a renamed or copied file
  // is not taken for another picture's entry.
  if (std::memcmp(header.magic, kMagic, 4) != 0 || header.version != kVersion ||
      header.key != key || header.count < 0 || header.width <= 0 || header.height <= 0)
    return std::nullopt;
  FeatureSet features;
  features.pictureSize = {header.width, header.height};
  features.points.resize(header.count);
  features.descriptors.create(header.count, kDescriptorBytes, CV_8U);
  in.read(reinterpret_cast<char*>(features.points.data()),
          std::streamsize(header.count * sizeof(cv::Point2f)));
  in.read(reinterpret_cast<char*>(features.descriptors.data),
          std::streamsize(header.count * kDescriptorBytes));
  // The file must end exactly here. A short one has already failed the stream, and a longer one
  // still has a byte to peek at.
  if (!in || in.peek() != std::char_traits<char>::eof()) return std::nullopt;
  return features;
}

bool FeatureCache::store(const std::filesystem::path& file, std::uint64_t key,
                         const FeatureSet& f) const {
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  // Written beside under a name of its own and renamed, so neither a reader nor another process
  // storing the same entry ever sees half a file.
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path partial = file.string() + "." + std::to_string(::getpid()) + "." +
                                        std::to_string(counter++) + ".partial";
  {
    // The enclosing block closes the stream before the rename, so buffered data is written out
    // under the partial name first.
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    Header header{};
    std::memcpy(header.magic, kMagic, 4);
    header.version = kVersion;
    header.key = key;
    header.width = f.pictureSize.width;
    header.height = f.pictureSize.height;
    header.count = std::int32_t(f.size());
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(f.points.data()),
              std::streamsize(f.size() * sizeof(cv::Point2f)));
    // The descriptors are written in one go, which needs rows without gaps; clone() packs them
    // when necessary.
    cv::Mat packed = f.descriptors.isContinuous() ? f.descriptors : f.descriptors.clone();
    if (!f.points.empty())
      out.write(reinterpret_cast<const char*>(packed.data),
                std::streamsize(f.size() * kDescriptorBytes));
    if (!out) return false;
  }
  std::filesystem::rename(partial, file, error);
  return !error;
}

std::uint64_t FeatureCache::keyOf(const ReferenceImage& image, const FeatureSettings& settings) {
  // A picture in memory is hashed by its pixels even if a file is also named. The same picture
  // therefore has different keys in memory and on disk, and is stored once for each.
  if (!image.picture.empty() || image.file.empty()) return keyOf(image.picture, settings);
  std::ifstream in(image.file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // A file that did not open leaves the stream failed without having reached its end, which tells
  // it apart from an empty one.
  if (!in && !in.eof()) throw std::runtime_error("cannot read picture " + image.file.string());
  // Word by word: a library of a thousand pictures is hashed in a fraction of a second.
  std::uint64_t hash = settings.fingerprint() ^ 0x66696c65ull;  // not a pixel key
  std::size_t at = 0;
  // Whole 8-byte words first, then the rest byte by byte: a 20-byte file takes two words and four
  // single bytes. memcpy avoids reading a word from an unaligned address.
  for (; at + 8 <= bytes.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + at, 8);
    hash = (hash ^ word) * 0x9e3779b97f4a7c15ull;
    hash ^= hash >> 29;
  }
  for (; at < bytes.size(); ++at) hash = (hash ^ std::uint8_t(bytes[at])) * 1099511628211ull;
  return (hash ^ bytes.size()) * 1099511628211ull;
}

FeatureSet FeatureCache::compute(const cv::Mat& picture, std::uint64_t key,
                                 const FeatureSettings& settings) {
  FeatureSet features = extractReferenceFeatures(picture, settings);
  ++computed_;
  // The result of store() is ignored, so a folder that cannot be written costs only a new
  // computation next time.
  if (!folder_.empty()) store(fileFor(key), key, features);
  return features;
}

FeatureSet FeatureCache::featuresOf(const cv::Mat& picture, const FeatureSettings& settings) {
  const std::uint64_t key = keyOf(picture, settings);
  if (!folder_.empty()) {
    if (std::optional<FeatureSet> cached = load(fileFor(key), key)) return std::move(*cached);
  }
  return compute(picture, key, settings);
}

std::vector<FeatureSet> FeatureCache::featuresOf(const std::vector<ReferenceImage>& images,
                                                 const FeatureSettings& settings) {
  std::vector<FeatureSet> all(images.size());
  std::vector<std::uint64_t> keys(images.size());
  std::vector<std::size_t> missing;
  for (std::size_t i = 0; i < images.size(); ++i) {
    keys[i] = keyOf(images[i], settings);
    std::optional<FeatureSet> cached;
    if (!folder_.empty()) cached = load(fileFor(keys[i]), keys[i]);
    if (cached)
      all[i] = std::move(*cached);
    else
      missing.push_back(i);
  }
  // Analysing a picture takes tens of milliseconds: a first start with a large library shares
  // the work out.
  std::atomic<std::size_t> next{0};
  std::exception_ptr failure;
  std::mutex failureLock;
  const auto work = [&] {
    // The atomic counter gives each index to one thread only. Each thread then writes its own
    // elements of `all`, so the results need no lock.
    for (std::size_t m; (m = next++) < missing.size();) {
      const std::size_t i = missing[m];
      try {
        // Copies only the Mat header and shares the pixels; a file is decoded just when there is
        // no picture in memory.
        cv::Mat picture = images[i].picture;
        if (picture.empty()) picture = cv::imread(images[i].file.string(), cv::IMREAD_COLOR);
        if (picture.empty())
          throw std::runtime_error("cannot read picture " + images[i].file.string());
        all[i] = compute(picture, keys[i], settings);
      } catch (...) {
        // An exception leaving a thread would end the program, so the first is kept for the
        // caller. The remaining pictures are still processed.
        std::lock_guard lock(failureLock);
        if (!failure) failure = std::current_exception();
      }
    }
  };
  // One helper for every four missing pictures, up to three: ten missing give two helpers, fewer
  // than four give none. If the hardware count is unknown it is 0, and the calling thread does
  // everything.
  const std::size_t helpers =
      std::min<std::size_t>(std::min(3u, std::thread::hardware_concurrency()), missing.size() / 4);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < helpers; ++t) threads.emplace_back(work);
  // The calling thread takes its share too, so the work gets done even without helpers.
  work();
  // Joining comes before the rethrow: the threads use local variables by reference, and destroying
  // an unjoined thread ends the program.
  for (std::thread& t : threads) t.join();
  if (failure) std::rethrow_exception(failure);
  return all;
}

}  // namespace arbook::ar::vision
