/*
 * Replays a camera source through the tracker on the calling thread and scores the result against
 * a truth file. readTruth() parses the expectations, and runArEval() looks each frame up by name
 * and passes it to score(), which adds to running totals. One frame can count in up to three
 * totals: the overall summary, its bucket and the plain views. Frames without a truth line add
 * only to the frame count and the latencies. Percentiles are worked out at the end from the
 * collected times.
 */
#include "platform/ar/vision/ArEval.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "platform/ar/vision/CameraSource.h"
#include "platform/ar/vision/ReferenceLibraryFile.h"
#include "platform/ar/vision/VisionTracker.h"

namespace arbook::ar::vision {
namespace {

double percentile(std::vector<double> sorted, double share) {
  if (sorted.empty()) return 0;
  std::sort(sorted.begin(), sorted.end());
  const std::size_t at =
      std::min(sorted.size() - 1, std::size_t(share * (sorted.size() - 1) + 0.5));
  return sorted[at];
}

void printImage(std::ostream& out, const ImageReport& image) {
  const cv::Vec4d q = quaternionOf(image.pose.rotation);
  const cv::Vec3d& t = image.pose.translation;
  out << " " << image.name << " " << trackingStateName(image.state) << " pos (" << t[0] << ", "
      << t[1] << ", " << t[2] << ") rot (" << q[0] << ", " << q[1] << ", " << q[2] << ", " << q[3]
      << ")";
}

}  // namespace

std::map<std::string, FrameTruth> readTruth(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read truth file " + file.string());
  std::map<std::string, FrameTruth> truth;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    // Captures by reference, so the message carries the number of the line being parsed. Skipped
    // lines are counted too, which keeps it equal to the line number in the file.
    const auto bad = [&] {
      return std::runtime_error(file.string() + ":" + std::to_string(number) +
                                ": expected \"FRAME NAMES [key=value...]\"");
    };
    std::istringstream words(line);
    std::string frame, names, tag;
    if (!(words >> frame >> names)) throw bad();
    FrameTruth& entry = truth[frame];
    // A frame listed twice keeps only its last line; the names and tags of the earlier one are
    // dropped.
    entry = {};
    if (names != "-") {
      std::istringstream list(names);
      // "a,?b" puts a among the required images and b among the optional ones. An empty name, as
      // in "a,,b", or a lone "?" is an error.
      for (std::string name; std::getline(list, name, ',');) {
        if (name.empty() || name == "?") throw bad();
        if (name[0] == '?')
          entry.optional.push_back(name.substr(1));
        else
          entry.images.push_back(name);
      }
    }
    while (words >> tag) {
      // Splits at the first "=", so the value may contain more of them or be empty, but the key
      // may not be empty.
      const auto equals = tag.find('=');
      if (equals == std::string::npos || equals == 0) throw bad();
      entry.tags[tag.substr(0, equals)] = tag.substr(equals + 1);
    }
  }
  return truth;
}

namespace {

// With a and b required and c optional, a report tracking a, c and d adds one found (a) and one
// false detection (d), while c counts as neither. Two images were expected and one was found, so
// severalImages grows and allFound does not.
void score(const FrameTruth& truth, const FrameReport& report, EvalScore& into) {
  ++into.frames;
  into.milliseconds.push_back(report.processingMilliseconds);
  if (!truth.images.empty()) ++into.framesWithImage;
  into.images += int(truth.images.size());
  int found = 0;
  for (const ImageReport* seen : report.tracking()) {
    const auto in = [&](const std::vector<std::string>& names) {
      return std::find(names.begin(), names.end(), seen->name) != names.end();
    };
    if (in(truth.images))
      ++found;
    else if (!in(truth.optional))
      ++into.falseDetections;
  }
  into.found += found;
  if (truth.images.size() > 1) {
    ++into.severalImages;
    // Adds 1 when the comparison holds and 0 otherwise.
    into.allFound += found == int(truth.images.size());
  }
}

// `absent` stands in only for a missing tag; a value that is not a number reads as 0, as atof
// returns.
double tagValue(const FrameTruth& truth, const char* key, double absent) {
  const auto it = truth.tags.find(key);
  return it == truth.tags.end() ? absent : std::atof(it->second.c_str());
}

// The views a reader mostly holds: little tilt, the page well in the frame, nothing else wrong.
bool plainView(const FrameTruth& truth) {
  const auto bucket = truth.tags.find("bucket");
  if (bucket == truth.tags.end()) return false;
  // rfind with position 0 tests for a prefix.
  const bool viewBucket =
      bucket->second.rfind("tilt:", 0) == 0 || bucket->second.rfind("coverage:", 0) == 0;
  // The defaults of 90 and 0 make a frame without a tilt or coverage tag fail the test. A frame
  // tagged tilt=40 and coverage=0.3 passes, one with tilt=60 does not.
  return viewBucket && tagValue(truth, "tilt", 90) <= 50 && tagValue(truth, "coverage", 0) >= 0.15;
}

void printScores(std::ostream& out, const std::vector<std::pair<std::string, EvalScore>>& groups) {
  out << "bucket                       frames  images  found  recall  false  all-found   p50 ms\n";
  for (const auto& [name, s] : groups) {
    char line[160];
    const std::string several =
        s.severalImages ? std::to_string(s.allFound) + "/" + std::to_string(s.severalImages) : "-";
    std::snprintf(line, sizeof line, "%-28s %6d  %6d  %5d  %5.1f%%  %5d  %9s  %7.2f\n",
                  name.c_str(), s.frames, s.images, s.found, s.recall(), s.falseDetections,
                  several.c_str(), percentile(s.milliseconds, 0.5));
    out << line;
  }
}

}  // namespace

EvalSummary runArEval(const EvalOptions& options, std::ostream& out) {
  std::unique_ptr<CameraSource> source = openCameraSource(options.source);
  std::filesystem::path truthFile = options.truthFile;
  std::error_code error;
  // The overloads taking an error code report failure as false instead of throwing, so a source
  // such as "webcam" simply has no truth file of its own.
  if (truthFile.empty() && std::filesystem::is_directory(options.source, error) &&
      std::filesystem::exists(std::filesystem::path(options.source) / "truth.txt", error))
    truthFile = std::filesystem::path(options.source) / "truth.txt";
  const std::map<std::string, FrameTruth> truth =
      truthFile.empty() ? std::map<std::string, FrameTruth>{} : readTruth(truthFile);

  VisionSettings settings;
  settings.horizontalFieldOfView = options.fieldOfView;
  // Frame by frame on this thread: each frame's time is its own, and a long video is never held
  // in memory.
  VisionTracker tracker(settings);
  FeatureCache cache(options.cacheFolder);
  std::vector<ReferenceImage> images = loadReferenceLibrary(options.library, false);
  images.insert(images.end(), options.extraImages.begin(), options.extraImages.end());
  tracker.setLibrary(std::move(images), cache);

  EvalSummary summary;
  // Index of each bucket in summary.buckets; the vector keeps the order first met, which a map
  // alone would lose.
  std::map<std::string, std::size_t> bucketAt;
  EvalScore plain;
  std::string clip;
  out << std::fixed << std::setprecision(3);
  cv::Mat frame;
  double timestamp = 0;
  // The limit is tested before reading, so no frame is taken from the source and then left out. It
  // relies on summary.frames growing by one for each processed frame, in score() or in the branch
  // without truth.
  while ((options.maxFrames <= 0 || summary.frames < options.maxFrames) && source->read(frame)) {
    const std::string name = source->frameName();
    const auto expected = truth.find(name);
    // A new clip is a new camera run: nothing followed before carries over.
    if (expected != truth.end()) {
      const auto tag = expected->second.tags.find("clip");
      if (tag != expected->second.tags.end() && tag->second != clip) {
        // The first clip needs no reset, as the tracker is still new. Frames without a clip tag
        // stay in the current clip, and timestamps run on across clips.
        if (!clip.empty()) tracker.reset();
        clip = tag->second;
      }
    }
    const FrameReport report = tracker.process(frame, timestamp);
    timestamp += source->frameInterval();
    if (options.perFrame) {
      out << "frame " << name << ":";
      for (const auto* list : {&report.added, &report.updated})
        for (const ImageReport& image : *list) printImage(out, image);
      for (const ImageReport& image : report.removed) out << " " << image.name << " removed";
      out << " | " << std::setprecision(2) << report.processingMilliseconds << " ms"
          << std::setprecision(3) << "\n";
    }
    if (expected == truth.end()) {
      ++summary.frames;
      summary.milliseconds.push_back(report.processingMilliseconds);
      continue;
    }
    score(expected->second, report, summary);
    const auto bucket = expected->second.tags.find("bucket");
    if (bucket != expected->second.tags.end()) {
      // The size before insertion is the index the new bucket is about to get: the third distinct
      // name receives 2 and is appended at 2. A known name keeps its stored index.
      auto [at, isNew] = bucketAt.try_emplace(bucket->second, summary.buckets.size());
      if (isNew) summary.buckets.emplace_back(bucket->second, EvalScore{});
      score(expected->second, report, summary.buckets[at->second].second);
    }
    if (plainView(expected->second)) score(expected->second, report, plain);
  }
  summary.p50 = percentile(summary.milliseconds, 0.5);
  summary.p90 = percentile(summary.milliseconds, 0.9);
  summary.p99 = percentile(summary.milliseconds, 0.99);
  summary.max = percentile(summary.milliseconds, 1.0);
  if (!summary.buckets.empty()) {
    // Works on a copy, so the two extra rows appear in the table but not in the returned buckets.
    std::vector<std::pair<std::string, EvalScore>> groups = summary.buckets;
    if (plain.frames) groups.emplace_back("tilt<=50 coverage>=15%", plain);
    // Only the EvalScore part of the summary is copied into the row; printScores() works out its
    // median again from the times.
    groups.emplace_back("all", summary);
    printScores(out, groups);
  }
  out << std::setprecision(2) << "frames " << summary.frames;
  if (!truth.empty()) {
    out << ", recall " << summary.recall() << "% (" << summary.found << " of " << summary.images
        << "), false detections " << summary.falseDetections;
  } else {
    out << ", no truth file: recall and false detections not measured";
  }
  out << "\nlatency ms: p50 " << summary.p50 << ", p90 " << summary.p90 << ", p99 " << summary.p99
      << ", max " << summary.max << "\n";
  return summary;
}

}  // namespace arbook::ar::vision
