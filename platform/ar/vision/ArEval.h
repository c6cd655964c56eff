// `arbook ar-eval`: runs the vision backend over a folder of frames or a video and reports, per
// frame, the images found with their state, pose and the time taken; then recall, false
// detections and latency percentiles, overall and per condition bucket. The expected images of
// each frame come from a truth file, one line per frame:
//   FRAME NAMES [key=value...]
// FRAME is the file name (or frame number for a video); NAMES is "-" for none, or the images in
// view joined by ",", a leading "?" marking one that may or may not be found (mostly out of view).
// Tags: "bucket" groups frames in the report, "clip" starts a new session whenever it changes,
// "tilt" (degrees) and "coverage" (share of the frame) describe the view. A folder's own truth.txt
// is used when none is given.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "platform/ar/vision/VisionTypes.h"

namespace arbook::ar::vision {

struct EvalOptions {
  std::string source;                       // folder, video file, or "webcam[:N]"
  std::filesystem::path library;            // reference library (library.json)
  std::filesystem::path cacheFolder;        // feature cache; empty: none
  std::filesystem::path truthFile;          // optional
  double fieldOfView = 60.0;                // horizontal, degrees
  int maxFrames = 0;                        // 0: all
  bool perFrame = true;                     // a line per frame before the summary
  std::vector<ReferenceImage> extraImages;  // added to the library (a larger book)
};

struct FrameTruth {
  std::vector<std::string> images;    // in view: each must be found
  std::vector<std::string> optional;  // partly in view: may be found
  std::map<std::string, std::string> tags;
};

// Scores of a group of frames.
struct EvalScore {
  int frames = 0;
  int framesWithImage = 0;
  int images = 0;           // expected images over all frames
  int found = 0;            // of those, reported tracking
  int falseDetections = 0;  // images reported tracking that were not in view
  int severalImages = 0;    // frames with more than one image in view
  int allFound = 0;         // of those, frames where every one was found
  std::vector<double> milliseconds;

  double recall() const { return images ? 100.0 * found / images : 100.0; }
};

struct EvalSummary : EvalScore {
  double p50 = 0, p90 = 0, p99 = 0, max = 0;               // milliseconds per frame
  std::vector<std::pair<std::string, EvalScore>> buckets;  // in the order first met
};

// Truth lines by frame name. Throws std::runtime_error on a bad file.
std::map<std::string, FrameTruth> readTruth(const std::filesystem::path& file);

// Runs the evaluation, printing to `out`. Throws std::runtime_error on bad input.
EvalSummary runArEval(const EvalOptions& options, std::ostream& out);

}  // namespace arbook::ar::vision
