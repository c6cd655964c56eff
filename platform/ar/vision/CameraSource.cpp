/*
 * Turns a text description into an object that delivers frames one by one, from an image folder or
 * through OpenCV's video capture. openCameraSource() picks the kind, and the constructors and open
 * functions throw when the source cannot be opened. After that read() signals the end or a failure
 * by returning false. frameName() depends on the position read() has advanced to, so it describes
 * the frame just delivered.
 */
#include "platform/ar/vision/CameraSource.h"

#include <algorithm>
#include <stdexcept>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/videoio.hpp>

namespace arbook::ar::vision {
namespace {

bool isFrameFile(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  // tolower needs a value in the unsigned char range; a negative char would be undefined
  // behaviour.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".bmp";
}

}  // namespace

FrameFolderSource::FrameFolderSource(const std::filesystem::path& folder) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.is_regular_file() && isFrameFile(entry.path())) files_.push_back(entry.path());
  if (error)
    throw std::runtime_error("cannot read folder " + folder.string() + ": " + error.message());
  // Sorting compares text, so "10.png" comes before "2.png"; numbered frames need leading zeros to
  // play in order.
  std::sort(files_.begin(), files_.end());
}

bool FrameFolderSource::read(cv::Mat& frame) {
  // Files that fail to decode are skipped. next_ has already moved on when a picture is returned,
  // which is why frameName() looks at next_ - 1.
  while (next_ < files_.size()) {
    frame = cv::imread(files_[next_++].string(), cv::IMREAD_COLOR);
    if (!frame.empty()) return true;
  }
  return false;
}

std::string FrameFolderSource::frameName() const {
  return next_ == 0 ? std::string() : files_[next_ - 1].filename().string();
}

struct CaptureSource::Capture {
  cv::VideoCapture video;
};

CaptureSource::CaptureSource() : capture_(std::make_unique<Capture>()) {}
// Defined here, where Capture is complete, because the unique_ptr has to delete it.
CaptureSource::~CaptureSource() = default;

std::unique_ptr<CaptureSource> CaptureSource::openFile(const std::string& path) {
  std::unique_ptr<CaptureSource> source(new CaptureSource());
  if (!source->capture_->video.open(path)) throw std::runtime_error("cannot open video " + path);
  return source;
}

std::unique_ptr<CaptureSource> CaptureSource::openWebcam(int device, cv::Size size) {
  std::unique_ptr<CaptureSource> source(new CaptureSource());
  if (!source->capture_->video.open(device, cv::CAP_V4L2))
    throw std::runtime_error("cannot open webcam " + std::to_string(device));
  // The size is a request made after opening; the camera may deliver another one.
  source->capture_->video.set(cv::CAP_PROP_FRAME_WIDTH, size.width);
  source->capture_->video.set(cv::CAP_PROP_FRAME_HEIGHT, size.height);
  return source;
}

bool CaptureSource::read(cv::Mat& frame) {
  if (!capture_->video.read(frame) || frame.empty()) return false;
  ++count_;
  return true;
}

double CaptureSource::frameInterval() const {
  const double fps = capture_->video.get(cv::CAP_PROP_FPS);
  // A rate of 1 or less counts as unknown and falls back to 30 frames a second; 25 gives 0.04 s.
  return fps > 1.0 ? 1.0 / fps : 1.0 / 30.0;
}

std::unique_ptr<CameraSource> openCameraSource(const std::string& what) {
  // Tested before the file system, so a file or folder named "webcam" is not reachable by that
  // bare name. "webcam:2" opens device 2, and "webcam:" with nothing after it opens device 0.
  if (what == "webcam" || what.starts_with("webcam:")) {
    int device = 0;
    if (what.size() > 7) {
      try {
        device = std::stoi(what.substr(7));
      } catch (const std::exception&) {
        throw std::runtime_error("bad webcam number in " + what);
      }
    }
    return CaptureSource::openWebcam(device);
  }
  std::error_code error;
  if (std::filesystem::is_directory(what, error)) return std::make_unique<FrameFolderSource>(what);
  if (!std::filesystem::exists(what, error)) throw std::runtime_error("no such file " + what);
  return CaptureSource::openFile(what);
}

}  // namespace arbook::ar::vision
