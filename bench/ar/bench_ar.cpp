// Image tracking at 640 x 480 on one core: finding a page among the book's 22 markers and among
// 1,000 pictures through the hashed index, the plain linear scan over every reference feature
// measured beside it, and following a page already found.
// Targets: detection under 10 ms (22 pictures) and under 25 ms (1,000); tracking under 3 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>

#include <opencv2/imgproc.hpp>

#include "platform/ar/vision/FeatureCache.h"
#include "platform/ar/vision/PageDetector.h"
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
  cv::Mat picture = testing::renderDesk({400, 550}, rng);
  return picture;
}

// Large libraries keep fewer features per picture (and no tilted views), as an app would.
FeatureSettings settingsFor(int pictures) {
  FeatureSettings settings;
  if (pictures > 100) {
    settings.referenceFeatures = 500;
    settings.tiltedViews = 0;
  }
  return settings;
}

struct Library {
  std::vector<ReferenceImage> images;
  std::unique_ptr<PageDetector> detector;
  std::vector<cv::Mat> frames;  // each shows one of the book's markers
};

const Library& library(int pictures) {
  static std::map<int, Library> made;
  if (auto it = made.find(pictures); it != made.end()) return it->second;
  Library& lib = made[pictures];
  lib.images = testing::markerLibrary();
  for (int n = int(lib.images.size()); n < pictures; ++n)
    lib.images.push_back({"Other" + std::to_string(n), otherPicture(1000 + n), 0.19});
  FeatureCache cache(benchCache());
  lib.detector = std::make_unique<PageDetector>(settingsFor(pictures));
  lib.detector->setLibrary(lib.images, cache);
  std::mt19937 rng(42);
  for (int n = 0; n < 24; ++n) {
    const ReferenceImage& page = lib.images[n % 22];
    lib.frames.push_back(
        toGrey(testing::renderView(page, kCamera, kFrame, testing::randomView(rng), rng).frame));
  }
  return lib;
}

template <bool Linear>
void detect(benchmark::State& state) {
  const Library& lib = library(int(state.range(0)));
  std::size_t next = 0, found = 0, frames = 0;
  for (auto _ : state) {
    const cv::Mat& frame = lib.frames[next++ % lib.frames.size()];
    const std::vector<Detection> detections =
        Linear ? lib.detector->detectLinear(frame, kCamera) : lib.detector->detect(frame, kCamera);
    benchmark::DoNotOptimize(detections.data());
    found += !detections.empty();
    ++frames;
  }
  state.counters["found"] = double(found) / double(frames);
}

void BM_DetectIndexed(benchmark::State& state) {
  detect<false>(state);
}
void BM_DetectLinearScan(benchmark::State& state) {
  detect<true>(state);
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

BENCHMARK(BM_DetectIndexed)->Arg(22)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetectLinearScan)->Arg(22)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrackFoundPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetectIndexed)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetectLinearScan)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
