// Runs a VisionTracker on its own thread. Frames go in with submit(); reports come back, in frame
// order, through takeReports() on the caller's thread. When frames arrive faster than they are
// analysed, the oldest waiting frames are dropped (a live camera wants the newest picture), unless
// the worker was made to keep every frame.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/ar/vision/VisionTracker.h"

namespace arbook::ar::vision {

class VisionWorker {
 public:
  // `maxWaiting` 0 keeps every frame (files, tests); otherwise at most that many frames wait.
  explicit VisionWorker(VisionSettings settings = {}, std::size_t maxWaiting = 2);
  ~VisionWorker();
  VisionWorker(const VisionWorker&) = delete;
  VisionWorker& operator=(const VisionWorker&) = delete;

  // Replaces the library, on the worker thread, before any frame submitted afterwards.
  void setLibrary(std::vector<ReferenceImage> images, std::filesystem::path cacheFolder);
  // The same from a library file, read on the worker thread. A file that cannot be read leaves
  // the library as it was and its error in takeErrors().
  void loadLibrary(std::filesystem::path libraryFile, std::filesystem::path cacheFolder);
  // Errors of library changes and of frames whose analysis failed (such a frame has no report;
  // the pages known before it are reported removed with the next frame).
  std::vector<std::string> takeErrors();
  void setIntrinsics(const CameraIntrinsics& camera);

  // Queues a frame; returns its number, which its report carries as frameIndex.
  std::uint64_t submit(cv::Mat frame, double timestamp);

  // Every report finished so far, oldest first.
  std::vector<FrameReport> takeReports();

  // Blocks until every submitted frame is analysed (or dropped).
  void waitIdle();

  std::size_t droppedFrames() const;

 private:
  struct Job;
  void run();
  void runGuarded(Job& job);
  void post(std::function<void(VisionTracker&)> job, bool isFrame);

  struct Job {
    std::function<void(VisionTracker&)> work;
    bool isFrame;
  };

  VisionTracker tracker_;
  std::size_t maxWaiting_;
  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Job> jobs_;
  std::vector<FrameReport> done_;
  std::vector<std::string> errors_;
  bool busy_ = false, stopping_ = false;
  std::size_t dropped_ = 0;
  std::uint64_t submitted_ = 0;
  std::thread thread_;
};

}  // namespace arbook::ar::vision
