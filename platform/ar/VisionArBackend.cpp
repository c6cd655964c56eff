/*
 * Runs a camera thread that feeds frames to a vision worker and keeps a copy of the newest one for
 * display. The owner's side collects the worker's reports in poll() and the picture in
 * cameraImage(), both converted to the engine's conventions. All state of one session sits in a
 * Running object, so start() builds a fresh one and stop() destroys it. The mutex guards only the
 * latest frame and its serial, the two values both threads touch.
 */
#include "platform/ar/VisionArBackend.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include <opencv2/imgproc.hpp>

#include "platform/ar/vision/CameraSource.h"
#include "platform/ar/vision/VisionWorker.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace eng {
namespace {

namespace vision = arbook::ar::vision;

glm::vec3 flipY(const cv::Vec3d& v) {
  return {float(v[0]), float(-v[1]), float(v[2])};
}

// The vision camera looks along +z with y down; ours looks along +z with y up. The page's own
// axes (x along the width, y down the page, z into it) become the image's (x along the width,
// y out of the page, z up the page).
TrackedImage toImage(const vision::ImageReport& report) {
  // A page squarely facing the camera has the identity rotation: its image x stays (1, 0, 0), y
  // becomes (0, 0, -1), towards the camera, and z becomes (0, 1, 0), up.
  const cv::Matx33d& r = report.pose.rotation;
  const cv::Vec3d across(r(0, 0), r(1, 0), r(2, 0)), down(r(0, 1), r(1, 1), r(2, 1)),
      into(r(0, 2), r(1, 2), r(2, 2));
  // Flipping y mirrors the axes and swapping the last two mirrors them back, so this stays a
  // proper rotation, which quat_cast needs.
  const glm::mat3 axes(flipY(across), -flipY(into), -flipY(down));
  TrackedImage image;
  image.referenceImageName = report.name;
  image.position = flipY(report.pose.translation);
  image.rotation = glm::normalize(glm::quat_cast(axes));
  // The state is carried over by number, so both enums must list their values in the same order.
  image.trackingState = TrackingState(int(report.state));
  return image;
}

}  // namespace

struct VisionArBackend::Running {
  vision::VisionWorker worker;
  std::atomic<bool> stopping{false};
  std::thread camera;
  // The camera's latest frame, for the picture behind the AR camera.
  std::mutex frameMutex;
  cv::Mat latestFrame;
  std::uint64_t frameSerial = 0;
  // Serial of the frame that `shown` was made from; it differs from frameSerial when a newer frame
  // is waiting.
  std::uint64_t shownSerial = 0;
  std::shared_ptr<const Texture> shown;

  explicit Running(const VisionBackendOptions& options) : worker(settingsFor(options), 2) {}
  static vision::VisionSettings settingsFor(const VisionBackendOptions& options) {
    vision::VisionSettings settings;
    settings.horizontalFieldOfView = options.fieldOfView;
    return settings;
  }
  // The thread uses this object through a raw pointer, so it must be joined here, before the
  // members are destroyed.
  ~Running() {
    stopping = true;
    if (camera.joinable()) camera.join();
  }
};

VisionArBackend::VisionArBackend(VisionBackendOptions options) : options_(std::move(options)) {}
VisionArBackend::~VisionArBackend() {
  stop();
}

void VisionArBackend::setLibrary(const std::filesystem::path& libraryFile) {
  library_ = libraryFile;
  // Before start() the path is only remembered; start() passes it here again once a worker exists.
  if (running_) running_->worker.loadLibrary(libraryFile, options_.cacheFolder);
}

void VisionArBackend::start() {
  stop();
  running_ = std::make_unique<Running>(options_);
  if (!library_.empty()) setLibrary(library_);
  Running* running = running_.get();
  MainThreadQueue* mainThread = &engine().mainThread();
  running->camera = std::thread([running, mainThread, options = options_] {
    // A camera that fails ends the AR feed only, never the app.
    try {
      std::unique_ptr<vision::CameraSource> source = vision::openCameraSource(options.source);
      const auto started = std::chrono::steady_clock::now();
      cv::Mat frame;
      double timestamp = 0;
      while (!running->stopping) {
        // At the end a looping source is reopened. If the very first read then fails the thread
        // ends, rather than reopening an empty source forever.
        if (!source->read(frame)) {
          if (!options.loop) return;
          source = vision::openCameraSource(options.source);
          if (!source->read(frame)) return;
        }
        // The worker gets its own pixels, since the next read may overwrite this buffer.
        running->worker.submit(frame.clone(), timestamp);
        {
          std::lock_guard<std::mutex> lock(running->frameMutex);
          frame.copyTo(running->latestFrame);
          ++running->frameSerial;
        }
        timestamp += source->frameInterval();
        // Files play at their own pace, like a camera would deliver them.
        std::this_thread::sleep_until(started + std::chrono::duration<double>(timestamp));
      }
    } catch (const std::exception& e) {
      mainThread->post(
          [message = std::string(e.what())] { Log::warning("AR camera: " + message); });
    }
  });
}

void VisionArBackend::stop() {
  running_.reset();
}

std::optional<CameraImage> VisionArBackend::cameraImage() {
  if (!running_) return std::nullopt;
  Running& r = *running_;
  {
    std::lock_guard<std::mutex> lock(r.frameMutex);
    // A new Texture is made only for a new frame; otherwise the previous one is handed out again.
    // Holders of an older picture keep it unchanged.
    if (r.frameSerial != r.shownSerial && !r.latestFrame.empty()) {
      cv::Mat rgba;
      cv::cvtColor(r.latestFrame, rgba,
                   r.latestFrame.channels() == 1 ? cv::COLOR_GRAY2RGBA : cv::COLOR_BGR2RGBA);
      auto picture = std::make_shared<Texture>();
      picture->name = "Camera";
      picture->width = rgba.cols;
      picture->height = rgba.rows;
      // The converted image is freshly allocated without row gaps, so this range is exactly width
      // * height * 4 bytes.
      picture->rgba.assign(rgba.datastart, rgba.dataend);
      r.shown = std::move(picture);
      r.shownSerial = r.frameSerial;
    }
  }
  if (!r.shown) return std::nullopt;
  return CameraImage{r.shown, options_.fieldOfView};
}

std::vector<ImageChanges> VisionArBackend::poll() {
  if (!running_) return {};
  for (const std::string& error : running_->worker.takeErrors()) Log::error("AR: " + error);
  std::vector<ImageChanges> all;
  // Each report keeps its own entry, so changes of different frames are not merged; reports
  // without changes are dropped.
  for (const vision::FrameReport& report : running_->worker.takeReports()) {
    ImageChanges changes;
    for (const vision::ImageReport& image : report.added) changes.added.push_back(toImage(image));
    for (const vision::ImageReport& image : report.updated)
      changes.updated.push_back(toImage(image));
    for (const vision::ImageReport& image : report.removed)
      changes.removed.push_back(toImage(image));
    if (!changes.added.empty() || !changes.updated.empty() || !changes.removed.empty())
      all.push_back(std::move(changes));
  }
  return all;
}

}  // namespace eng
