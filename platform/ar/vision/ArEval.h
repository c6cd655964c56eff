// `arbook ar-eval`: runs the vision backend over a folder of frames or a video and reports, per
// frame, the images found with their state, pose and the time taken; then recall, false
// detections and latency percentiles. The expected image of each frame comes from a truth file:
// one line per frame, "FRAME NAME", FRAME being the file name (or frame number for a video) and
// NAME the image in view or "-" for none. A folder's own truth.txt is used when none is given.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <map>
#include <string>

namespace arbook::ar::vision {

struct EvalOptions {
  std::string source;                 // folder, video file, or "webcam[:N]"
  std::filesystem::path library;      // reference library (library.json)
  std::filesystem::path cacheFolder;  // feature cache; empty: none
  std::filesystem::path truthFile;    // optional
  double fieldOfView = 60.0;          // horizontal, degrees
  int maxFrames = 0;                  // 0: all
};

struct EvalSummary {
  int frames = 0;
  int framesWithImage = 0;
  int found = 0;                              // frames whose expected image was reported tracking
  int falseDetections = 0;                    // images reported tracking that were not in view
  double p50 = 0, p90 = 0, p99 = 0, max = 0;  // milliseconds per frame
};

// Truth lines: frame name to image name ("" for none). Throws std::runtime_error on a bad file.
std::map<std::string, std::string> readTruth(const std::filesystem::path& file);

// Runs the evaluation, printing to `out`. Throws std::runtime_error on bad input.
EvalSummary runArEval(const EvalOptions& options, std::ostream& out);

}  // namespace arbook::ar::vision
