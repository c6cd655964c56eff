#include "platform/ar/vision/ArEval.h"

#include <algorithm>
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

std::map<std::string, std::string> readTruth(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read truth file " + file.string());
  std::map<std::string, std::string> truth;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string frame, name, extra;
    if (!(words >> frame >> name) || (words >> extra))
      throw std::runtime_error(file.string() + ":" + std::to_string(number) +
                               ": expected \"FRAME NAME\"");
    truth[frame] = name == "-" ? "" : name;
  }
  return truth;
}

EvalSummary runArEval(const EvalOptions& options, std::ostream& out) {
  std::unique_ptr<CameraSource> source = openCameraSource(options.source);
  std::filesystem::path truthFile = options.truthFile;
  std::error_code error;
  if (truthFile.empty() && std::filesystem::is_directory(options.source, error) &&
      std::filesystem::exists(std::filesystem::path(options.source) / "truth.txt", error))
    truthFile = std::filesystem::path(options.source) / "truth.txt";
  const std::map<std::string, std::string> truth =
      truthFile.empty() ? std::map<std::string, std::string>{} : readTruth(truthFile);

  VisionSettings settings;
  settings.horizontalFieldOfView = options.fieldOfView;
  // Frame by frame on this thread: each frame's time is its own, and a long video is never held
  // in memory.
  VisionTracker tracker(settings);
  FeatureCache cache(options.cacheFolder);
  tracker.setLibrary(loadReferenceLibrary(options.library), cache);

  EvalSummary summary;
  std::vector<double> latencies;
  out << std::fixed << std::setprecision(3);
  cv::Mat frame;
  double timestamp = 0;
  while ((options.maxFrames <= 0 || summary.frames < options.maxFrames) && source->read(frame)) {
    const std::string name = source->frameName();
    const FrameReport report = tracker.process(frame, timestamp);
    timestamp += source->frameInterval();
    out << "frame " << name << ":";
    for (const auto* list : {&report.added, &report.updated})
      for (const ImageReport& image : *list) printImage(out, image);
    for (const ImageReport& image : report.removed) out << " " << image.name << " removed";
    out << " | " << std::setprecision(2) << report.processingMilliseconds << " ms"
        << std::setprecision(3) << "\n";
    latencies.push_back(report.processingMilliseconds);
    ++summary.frames;
    const auto expected = truth.find(name);
    if (expected == truth.end()) continue;
    if (!expected->second.empty()) ++summary.framesWithImage;
    for (const ImageReport* seen : report.tracking()) {
      if (seen->name == expected->second)
        ++summary.found;
      else
        ++summary.falseDetections;
    }
  }
  summary.p50 = percentile(latencies, 0.5);
  summary.p90 = percentile(latencies, 0.9);
  summary.p99 = percentile(latencies, 0.99);
  summary.max = percentile(latencies, 1.0);
  out << std::setprecision(2) << "frames " << summary.frames;
  if (!truth.empty()) {
    const double recall =
        summary.framesWithImage ? 100.0 * summary.found / summary.framesWithImage : 100.0;
    out << ", recall " << recall << "% (" << summary.found << " of " << summary.framesWithImage
        << "), false detections " << summary.falseDetections;
  } else {
    out << ", no truth file: recall and false detections not measured";
  }
  out << "\nlatency ms: p50 " << summary.p50 << ", p90 " << summary.p90 << ", p99 " << summary.p99
      << ", max " << summary.max << "\n";
  return summary;
}

}  // namespace arbook::ar::vision
