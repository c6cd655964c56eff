/*
 * Owns the thread on which a VisionTracker runs and the queue that feeds it. Library, intrinsics
 * and frame calls are wrapped as jobs by post(); run() takes them in order, and results wait in
 * done_ or errors_ until the caller collects them. The mutex guards the queue, results and flags,
 * while tracker_ is used on the worker thread alone and needs no lock.
 */
#include "platform/ar/vision/VisionWorker.h"

#include "platform/ar/vision/ReferenceLibraryFile.h"

namespace arbook::ar::vision {

// thread_ is declared last, so the mutex, conditions and queue exist before run() starts using
// them.
VisionWorker::VisionWorker(VisionSettings settings, std::size_t maxWaiting)
    : tracker_(settings), maxWaiting_(maxWaiting), thread_([this] { run(); }) {}

// A job in progress is finished, but jobs still queued are discarded unrun, because run() checks
// stopping_ before it takes the next one.
VisionWorker::~VisionWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void VisionWorker::post(std::function<void(VisionTracker&)> job, bool isFrame) {
  {
    std::lock_guard lock(mutex_);
    // With a limit of 2 and two frames waiting, the loop erases the older one, and the push below
    // brings the count back to 2.
    if (isFrame && maxWaiting_ > 0) {
      std::size_t waiting = 0;
      for (const Job& j : jobs_) waiting += j.isFrame;
      // Drop the oldest waiting frame; library changes are never dropped.
      for (auto it = jobs_.begin(); waiting >= maxWaiting_ && it != jobs_.end();) {
        if (it->isFrame) {
          it = jobs_.erase(it), --waiting, ++dropped_;
        } else {
          ++it;
        }
      }
    }
    jobs_.push_back({std::move(job), isFrame});
  }
  wake_.notify_one();
}

void VisionWorker::setLibrary(std::vector<ReferenceImage> images,
                              std::filesystem::path cacheFolder) {
  post(
      [images = std::move(images), cacheFolder](VisionTracker& tracker) mutable {
        FeatureCache cache(cacheFolder);
        tracker.setLibrary(std::move(images), cache);
      },
      false);
}

void VisionWorker::loadLibrary(std::filesystem::path libraryFile,
                               std::filesystem::path cacheFolder) {
  post(
      [this, libraryFile, cacheFolder](VisionTracker& tracker) {
        // Catching here rather than in runGuarded() avoids the tracker reset, so an unreadable
        // file does not cost the pages already known.
        try {
          std::vector<ReferenceImage> images = loadReferenceLibrary(libraryFile, false);
          FeatureCache cache(cacheFolder);
          tracker.setLibrary(std::move(images), cache);
        } catch (const std::exception& e) {
          std::lock_guard lock(mutex_);
          errors_.push_back(e.what());
        }
      },
      false);
}

std::vector<std::string> VisionWorker::takeErrors() {
  std::lock_guard lock(mutex_);
  std::vector<std::string> errors = std::move(errors_);
  errors_.clear();
  return errors;
}

void VisionWorker::setIntrinsics(const CameraIntrinsics& camera) {
  post([camera](VisionTracker& tracker) { tracker.setIntrinsics(camera); }, false);
}

std::uint64_t VisionWorker::submit(cv::Mat frame, double timestamp) {
  std::uint64_t number = 0;
  {
    // This lock must end before post(), which takes the same non-recursive mutex.
    std::lock_guard lock(mutex_);
    number = submitted_++;
  }
  post(
      [this, frame = std::move(frame), timestamp, number](VisionTracker& tracker) {
        FrameReport report = tracker.process(frame, timestamp);
        // Replaces the tracker's own index, which does not count dropped frames; a drop shows as a
        // gap in the numbers.
        report.frameIndex = number;
        std::lock_guard lock(mutex_);
        done_.push_back(std::move(report));
      },
      true);
  return number;
}

std::vector<FrameReport> VisionWorker::takeReports() {
  std::lock_guard lock(mutex_);
  std::vector<FrameReport> reports = std::move(done_);
  done_.clear();
  return reports;
}

void VisionWorker::waitIdle() {
  std::unique_lock lock(mutex_);
  // A job leaves jobs_ before it runs, so an empty queue alone would not mean the work is done.
  idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

std::size_t VisionWorker::droppedFrames() const {
  std::lock_guard lock(mutex_);
  return dropped_;
}

// A failing job must not end the app: its error is kept for takeErrors() and the tracker starts
// over from the next frame (its pages are reported removed then).
void VisionWorker::runGuarded(Job& job) {
  std::string error;
  try {
    job.work(tracker_);
    return;
  } catch (const std::exception& e) {
    error = e.what();
  } catch (...) {
    error = "unknown error";
  }
  tracker_.reset();
  std::lock_guard lock(mutex_);
  errors_.push_back((job.isFrame ? "frame failed: " : "library change failed: ") + error);
}

void VisionWorker::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    // Jobs run unlocked so that callers can go on posting, and because a frame job locks the mutex
    // itself to store its report.
    lock.unlock();
    runGuarded(job);
    lock.lock();
    busy_ = false;
    if (jobs_.empty()) idle_.notify_all();
  }
}

}  // namespace arbook::ar::vision
