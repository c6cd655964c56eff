// The AR backend for people: reads a camera source (a webcam, a video file or a folder of
// frames) on its own thread, finds and follows the library's pages on the vision worker, and
// hands the results to the main thread in frame order. Poses are relative to the AR camera.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/ar/ArBackend.h"

namespace eng {

struct VisionBackendOptions {
  std::string source = "webcam";      // "webcam[:N]", a video file or a folder of frames
  std::filesystem::path cacheFolder;  // reference features, kept beside the user data
  double fieldOfView = 60.0;          // horizontal, degrees
  bool loop = false;                  // start a file or folder again at its end
};

class VisionArBackend : public ArBackend {
 public:
  explicit VisionArBackend(VisionBackendOptions options);
  ~VisionArBackend() override;

  void setLibrary(const std::filesystem::path& libraryFile) override;
  void start() override;
  void stop() override;
  std::vector<ImageChanges> poll() override;
  bool posesRelativeToCamera() const override { return true; }
  std::optional<CameraImage> cameraImage() override;

 private:
  struct Running;
  VisionBackendOptions options_;
  std::filesystem::path library_;
  std::unique_ptr<Running> running_;
};

}  // namespace eng
