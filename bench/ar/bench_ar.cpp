// Image tracking at 640 x 480 on one core: finding a page among the book's 22 markers and among
// 1,000 pictures through the hashed index (with the recall of the 22 markers in both), the plain
// linear scan over every reference feature measured beside it, following a page already found,
// and starting with a library of 1,000 pictures whose features are cached.
// Targets: detection at most 8 ms (22 pictures) and 12 ms (1,000, recall within 5 points of the
// 22-picture library); tracking a few ms; a cached library of 1,000 pictures loaded in under 5 s.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "platform/ar/vision/FeatureCache.h"
#include "platform/ar/vision/PageDetector.h"
#include "platform/ar/vision/ReferenceLibraryFile.h"
#include "platform/ar/vision/VisionTracker.h"
#include "tests/platform_ar/SyntheticFrames.h"
#include "tests/platform_ar/VisionTestSupport.h"

namespace {

using namespace arbook::ar::vision;

const cv::Size kFrame{640, 480};
const CameraIntrinsics kCamera = CameraIntrinsics::fromFieldOfView(kFrame);

std::filesystem::path benchCache() {
  return std::filesystem::temp_directory_path() / "arbook-bench-feature-cache";
}

// A picture that is not a marker: shapes in the markers' manner, from its own seed.
cv::Mat otherPicture(int seed) {
  std::mt19937 rng(seed);
  return testing::renderDesk({400, 550}, rng);
}

struct Library {
  std::vector<ReferenceImage> images;
  std::unique_ptr<PageDetector> detector;
  std::vector<cv::Mat> frames;  // each shows one of the book's markers
};

// Detector variants compared, each adding to the one before: one look at each frame on distinct
// matches; a second look at the rest of the frame; candidates fitted on their own matches too; a
// closer look at the region of a picture with a few votes.
enum Variant { kOneLook = 0, kSecondLook = 1, kOwnMatches = 2, kCloserLook = 3 };

DetectorSettings settingsOf(int variant) {
  DetectorSettings detector;
  if (variant < kSecondLook) detector.secondLookArea = 2;
  if (variant < kOwnMatches) detector.ownRatio = 0;
  if (variant < kCloserLook)
    detector.closerLookVotes = detector.closerLookVotesAtThousand = 1 << 30;
  return detector;
}

const Library& library(int pictures, int variant = kCloserLook) {
  static std::map<std::pair<int, int>, Library> made;
  if (auto it = made.find({pictures, variant}); it != made.end()) return it->second;
  Library& lib = made[{pictures, variant}];
  lib.images = testing::markerLibrary();
  for (int n = int(lib.images.size()); n < pictures; ++n)
    lib.images.push_back({"Other" + std::to_string(n), otherPicture(1000 + n), 0.19});
  FeatureCache cache(benchCache());
  lib.detector = std::make_unique<PageDetector>(FeatureSettings{}, settingsOf(variant));
  lib.detector->setLibrary(lib.images, cache);
  std::mt19937 rng(42);
  for (int n = 0; n < 110; ++n) {
    const ReferenceImage& page = lib.images[n % 22];
    lib.frames.push_back(
        toGrey(testing::renderView(page, kCamera, kFrame, testing::randomView(rng), rng).frame));
  }
  return lib;
}

// Tuning frames, apart from the evaluation set: small pages, steep tilts and two pages at once
// drawn by the tests' own frame maker. Counters give the share of pages found.
struct TuningFrame {
  cv::Mat grey;
  std::vector<int> pages;
};

const std::vector<TuningFrame>& tuningFrames() {
  static const std::vector<TuningFrame> frames = [] {
    const std::vector<ReferenceImage>& book = testing::markerLibrary();
    std::mt19937 rng(777);
    std::vector<TuningFrame> made;
    for (int n = 0; n < 90; ++n) {
      const int page = n % 22;
      testing::ViewSettings view = testing::randomView(rng);
      if (n % 3 == 0) view.coverage = std::uniform_real_distribution<double>(0.05, 0.12)(rng);
      if (n % 3 == 1) view.tiltDegrees = std::uniform_real_distribution<double>(55, 70)(rng);
      if (n % 3 != 2) {
        made.push_back(
            {toGrey(testing::renderView(book[page], kCamera, kFrame, view, rng).frame), {page}});
        continue;
      }
      // Two pages side by side: the second page's pixels laid over the first frame.
      const int other = (page + 7) % 22;
      view.coverage = std::uniform_real_distribution<double>(0.1, 0.25)(rng);
      view.tiltDegrees = std::min(view.tiltDegrees, 35.0);
      view.offset = {-0.22, 0};
      testing::SyntheticFrame first = testing::renderView(book[page], kCamera, kFrame, view, rng);
      view.offset = {0.22, 0};
      const testing::SyntheticFrame second =
          testing::renderView(book[other], kCamera, kFrame, view, rng);
      testing::layPageOver(first.frame, second);
      made.push_back({toGrey(first.frame), {page, other}});
    }
    return made;
  }();
  return frames;
}

void BM_TuningRecall(benchmark::State& state) {
  const Library& lib = library(int(state.range(0)), int(state.range(1)));
  // By kind of frame, in the order they are made: small pages, steep tilts, two pages.
  std::size_t pages[3] = {}, found[3] = {}, wrong = 0;
  for (auto _ : state) {
    for (std::size_t n = 0; n < tuningFrames().size(); ++n) {
      const TuningFrame& frame = tuningFrames()[n];
      for (const Detection& d : lib.detector->detect(frame.grey, kCamera)) {
        const bool right =
            std::find(frame.pages.begin(), frame.pages.end(), d.image) != frame.pages.end();
        found[n % 3] += right, wrong += !right;
      }
      pages[n % 3] += frame.pages.size();
    }
  }
  state.counters["found"] =
      double(found[0] + found[1] + found[2]) / double(pages[0] + pages[1] + pages[2]);
  state.counters["small"] = double(found[0]) / double(pages[0]);
  state.counters["steep"] = double(found[1]) / double(pages[1]);
  state.counters["two"] = double(found[2]) / double(pages[2]);
  state.counters["wrong"] = double(wrong);
}
BENCHMARK(BM_TuningRecall)
    ->Args({22, kOneLook})
    ->Args({22, kSecondLook})
    ->Args({22, kOwnMatches})
    ->Args({22, kCloserLook})
    ->Args({1000, kSecondLook})
    ->Args({1000, kOwnMatches})
    ->Args({1000, kCloserLook})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

template <bool Linear>
std::vector<Detection> detectOne(const Library& lib, const cv::Mat& frame) {
  return Linear ? lib.detector->detectLinear(frame, kCamera) : lib.detector->detect(frame, kCamera);
}

// Time per frame over the frames in turn; "found" is the share of the frames whose page is found
// (counted once over the frames, so that it does not depend on the iterations run).
template <bool Linear>
void detect(benchmark::State& state) {
  const Library& lib = library(int(state.range(0)), int(state.range(1)));
  // The linear scan takes seconds a frame among 1,000 pictures: its count covers ten frames.
  const std::size_t counted =
      Linear ? std::min<std::size_t>(10, lib.frames.size()) : lib.frames.size();
  std::size_t found = 0;
  for (std::size_t n = 0; n < counted; ++n)
    for (const Detection& d : detectOne<Linear>(lib, lib.frames[n]))
      found += d.image == int(n % 22);
  std::size_t next = 0;
  for (auto _ : state) {
    const std::vector<Detection> detections =
        detectOne<Linear>(lib, lib.frames[next++ % lib.frames.size()]);
    benchmark::DoNotOptimize(detections.data());
  }
  state.counters["found"] = double(found) / double(counted);
}

void BM_DetectIndexed(benchmark::State& state) {
  detect<false>(state);
}
void BM_DetectLinearScan(benchmark::State& state) {
  detect<true>(state);
}

// Frames of a desk without a page: what looking for a page costs when there is none, and the
// pictures named wrongly ("false", counted once over the frames).
void BM_DetectEmptyDesk(benchmark::State& state) {
  const Library& lib = library(int(state.range(0)), int(state.range(1)));
  static const std::vector<cv::Mat> desks = [] {
    std::mt19937 rng(4242);
    std::vector<cv::Mat> made;
    for (int n = 0; n < 60; ++n)
      made.push_back(toGrey(
          testing::degrade(testing::renderDesk(kFrame, rng), testing::randomView(rng), rng)));
    return made;
  }();
  std::size_t wrong = 0;
  for (const cv::Mat& desk : desks) wrong += lib.detector->detect(desk, kCamera).size();
  std::size_t next = 0;
  for (auto _ : state) {
    const std::vector<Detection> detections =
        lib.detector->detect(desks[next++ % desks.size()], kCamera);
    benchmark::DoNotOptimize(detections.data());
  }
  state.counters["false"] = double(wrong);
}

// Frames of a page moving smoothly, played back and forth, with the page already found.
void BM_TrackFoundPage(benchmark::State& state) {
  const Library& lib = library(22);
  std::vector<cv::Mat> frames;
  for (int step = 0; step < 30; ++step) {
    testing::ViewSettings view;
    view.tiltDegrees = 20 + step;
    view.rollDegrees = step * 1.5;
    view.coverage = 0.4;
    view.offset = {-0.05 + step * 0.003, 0.0};
    view.noiseSigma = 2;
    std::mt19937 desk(9);
    frames.push_back(testing::renderView(lib.images[6], kCamera, kFrame, view, desk).frame);
  }
  VisionSettings settings;
  settings.detectEveryFrames = 1 << 30;  // measure following alone
  VisionTracker tracker(settings);
  FeatureCache cache(benchCache());
  tracker.setLibrary({lib.images.begin(), lib.images.begin() + 22}, cache);
  double t = 0;
  tracker.process(frames[0], t);
  std::size_t step = 1, tracked = 0, count = 0;
  for (auto _ : state) {
    const std::size_t at = step % 58 < 29 ? step % 58 : 58 - step % 58;  // back and forth
    ++step;
    const FrameReport report = tracker.process(frames[at], t += 1.0 / 30);
    tracked += report.updated.size() == 1 && report.updated[0].state == TrackingState::Tracking;
    ++count;
  }
  state.counters["tracked"] = double(tracked) / double(count);
}

// A library file of the 22 markers and 978 other pictures beside it, written once.
std::filesystem::path largeLibraryFile() {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "arbook-bench-library-1000";
  const std::filesystem::path file = folder / "library.json";
  if (std::filesystem::exists(file)) return file;
  std::filesystem::create_directories(folder);
  std::ofstream json(folder / "library.json.partial");
  json << "[";
  const std::vector<ReferenceImage>& book = testing::markerLibrary();
  for (int n = 0; n < 1000; ++n) {
    const std::string name = n < 22 ? book[n].name : "Other" + std::to_string(n);
    const std::string picture = name + (n < 22 ? ".png" : ".jpg");
    cv::imwrite((folder / picture).string(), n < 22 ? book[n].picture : otherPicture(1000 + n));
    json << (n ? ",\n" : "\n") << R"({"name": ")" << name << R"(", "picture": ")" << picture
         << R"(", "width": 0.19})";
  }
  json << "\n]\n";
  json.close();
  std::filesystem::rename(folder / "library.json.partial", file);
  return file;
}

// A later start: the library file read and every picture's features taken from the cache (the
// first run fills it), the index built. Argument 1 decodes every picture first and keys the cache
// by its pixels, as the app did before.
void BM_LoadCachedLibrary1000(benchmark::State& state) {
  const std::filesystem::path file = largeLibraryFile();
  const bool decode = state.range(0);
  {
    FeatureCache warm(benchCache());
    PageDetector().setLibrary(loadReferenceLibrary(file, decode), warm);
  }
  int computed = 0;
  for (auto _ : state) {
    FeatureCache cache(benchCache());
    PageDetector detector;
    detector.setLibrary(loadReferenceLibrary(file, decode), cache);
    benchmark::DoNotOptimize(detector.imageCount());
    computed += cache.computedCount();
  }
  state.counters["computed"] = computed;
}

// Second argument: the detector variant.
BENCHMARK(BM_DetectIndexed)
    ->Args({22, kOneLook})
    ->Args({22, kSecondLook})
    ->Args({22, kOwnMatches})
    ->Args({22, kCloserLook})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetectEmptyDesk)
    ->Args({22, kOwnMatches})
    ->Args({22, kCloserLook})
    ->Args({1000, kOwnMatches})
    ->Args({1000, kCloserLook})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetectLinearScan)->Args({22, kCloserLook})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrackFoundPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetectIndexed)
    ->Args({1000, kOneLook})
    ->Args({1000, kSecondLook})
    ->Args({1000, kOwnMatches})
    ->Args({1000, kCloserLook})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetectLinearScan)
    ->Args({1000, kCloserLook})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_LoadCachedLibrary1000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
