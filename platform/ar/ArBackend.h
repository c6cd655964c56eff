// The source of an AR session's observations. The app chooses one in one place (apps/arbook, test
// fixtures) and installs it; components only see the session's components and events.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ar/TrackedImage.h"

namespace eng {

struct Texture;

// The picture the camera sees now and how wide its view is, for drawing it behind the AR camera.
struct CameraImage {
  std::shared_ptr<const Texture> picture;
  double horizontalFieldOfView = 60;  // degrees
};

// One frame's changes, with poses in session space (or the camera's, see posesRelativeToCamera).
struct ImageChanges {
  std::vector<TrackedImage> added, updated, removed;
};

class ArBackend {
 public:
  virtual ~ArBackend() = default;
  // The images to track from now on (a reference library file).
  virtual void setLibrary(const std::filesystem::path& libraryFile) = 0;
  // A session began or ended; stopping forgets every image.
  virtual void start() = 0;
  virtual void stop() = 0;
  // Changes since the last call, oldest first. Called on the main thread once a frame.
  virtual std::vector<ImageChanges> poll() = 0;
  // Whether poses are relative to the AR camera (a camera-only tracker) rather than to the
  // session origin.
  virtual bool posesRelativeToCamera() const = 0;
  // The camera's latest picture (main thread); nothing for a backend without a camera.
  virtual std::optional<CameraImage> cameraImage() { return std::nullopt; }
};

}  // namespace eng
