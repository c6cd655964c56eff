// Where camera frames come from: a webcam (V4L2), a video file, or a folder of still frames.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

namespace arbook::ar::vision {

class CameraSource {
 public:
  virtual ~CameraSource() = default;
  // The next frame (BGR); false at the end or on a read failure.
  virtual bool read(cv::Mat& frame) = 0;
  // Name of the last frame read (file name for a folder, the frame number otherwise).
  virtual std::string frameName() const = 0;
  // Seconds between frames (from the video, else 1/30).
  virtual double frameInterval() const = 0;
};

// The frames of a folder, in file-name order (png, jpg, jpeg, bmp).
class FrameFolderSource : public CameraSource {
 public:
  explicit FrameFolderSource(const std::filesystem::path& folder);
  bool read(cv::Mat& frame) override;
  std::string frameName() const override;
  double frameInterval() const override { return 1.0 / 30.0; }
  std::size_t frameCount() const { return files_.size(); }

 private:
  std::vector<std::filesystem::path> files_;
  std::size_t next_ = 0;
};

// A video file or a webcam through OpenCV's capture (V4L2 on Linux).
class CaptureSource : public CameraSource {
 public:
  static std::unique_ptr<CaptureSource> openFile(const std::string& path);
  static std::unique_ptr<CaptureSource> openWebcam(int device, cv::Size size = {640, 480});
  ~CaptureSource() override;
  bool read(cv::Mat& frame) override;
  std::string frameName() const override { return std::to_string(count_ - 1); }
  double frameInterval() const override;

 private:
  CaptureSource();
  struct Capture;
  std::unique_ptr<Capture> capture_;
  long count_ = 0;
};

// "webcam" or "webcam:N" opens camera N (0 by default); a folder opens its frames; anything else
// is read as a video file. Throws std::runtime_error with a readable message on failure.
std::unique_ptr<CameraSource> openCameraSource(const std::string& what);

}  // namespace arbook::ar::vision
