/*
 * Clips pixel rectangles to a frame, turns RGB and RGBA pictures into PNG bytes through OpenCV,
 * and writes bytes to disk. Both encodePng() overloads pass their pixel type and channel swap to
 * one helper.
 */
#include "platform/render/RgbImage.h"

#include <algorithm>
#include <fstream>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "platform/engine/Log.h"

namespace eng {

PixelArea PixelArea::clippedTo(int frameWidth, int frameHeight) const {
  const int left = std::max(x, 0), bottom = std::max(y, 0);
  // A rectangle at x -5, 20 wide, in a frame 10 wide runs from 0 to min(15, 10), so 10 columns are
  // left.
  const int right = std::min(x + width, frameWidth), top = std::min(y + height, frameHeight);
  // Without overlap the size becomes 0, never negative.
  if (right <= left || top <= bottom) return {left, bottom, 0, 0};
  return {left, bottom, right - left, top - bottom};
}

namespace {

std::vector<std::uint8_t> encode(int width, int height, int type, int toBgr, const void* data) {
  if (width <= 0 || height <= 0) return {};
  // OpenCV writes blue first; the wrapper only reads the caller's bytes.
  cv::Mat source(height, width, type, const_cast<void*>(data));
  cv::Mat bgr;
  cv::cvtColor(source, bgr, toBgr);
  std::vector<std::uint8_t> bytes;
  cv::imencode(".png", bgr, bytes);
  return bytes;
}

}  // namespace

std::vector<std::uint8_t> encodePng(const RgbImage& image) {
  return encode(image.width, image.height, CV_8UC3, cv::COLOR_RGB2BGR, image.rgb.data());
}

std::vector<std::uint8_t> encodePng(const RgbaImage& image) {
  return encode(image.width, image.height, CV_8UC4, cv::COLOR_RGBA2BGRA, image.rgba.data());
}

bool writeFileBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (out) out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // Catches a failed open as well as a failed write, since either leaves the stream in a failed
  // state.
  if (!out) {
    Log::error("Could not write " + file.string());
    return false;
  }
  return true;
}

}  // namespace eng
