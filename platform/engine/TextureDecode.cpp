/*
 * Decodes PNG or JPEG bytes into an 8-bit RGBA texture. The declared size is checked first, so an
 * oversized picture is refused before its pixels take memory; OpenCV then decodes, and
 * textureFromImage settles channel order and depth.
 */
#include "platform/engine/TextureDecode.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/PictureSize.h"
#include "platform/engine/TextureImage.h"

namespace eng {

std::shared_ptr<Texture> textureFromImage(const cv::Mat& image, std::string name) {
  cv::Mat rgba;
  if (image.channels() == 1)
    cv::cvtColor(image, rgba, cv::COLOR_GRAY2RGBA);
  else if (image.channels() == 3)
    cv::cvtColor(image, rgba, cv::COLOR_BGR2RGBA);
  else
    cv::cvtColor(image, rgba, cv::COLOR_BGRA2RGBA);
  // 16-bit samples are scaled, not cut off: 65535 / 257 = 255.
  if (rgba.depth() != CV_8U) rgba.convertTo(rgba, CV_8U, 1.0 / 257.0);
  auto texture = std::make_shared<Texture>();
  texture->name = std::move(name);
  texture->width = rgba.cols;
  texture->height = rgba.rows;
  // rgba was freshly allocated above as one block without row padding, so the data range is
  // exactly width * height * 4 bytes.
  texture->rgba.assign(rgba.datastart, rgba.dataend);
  return texture;
}

std::shared_ptr<Texture> decodeTexture(std::span<const std::byte> bytes, std::string name) {
  const std::optional<PictureSize> size = readPictureSize(bytes);
  if (!size) {
    Log::error("Could not decode the picture " + name + ": not a PNG or JPEG picture");
    return nullptr;
  }
  if (size->width > kMaxPictureSide || size->height > kMaxPictureSide) {
    Log::error("Picture " + name + " is " + std::to_string(size->width) + " x " +
               std::to_string(size->height) + " pixels, larger than " +
               std::to_string(kMaxPictureSide) + " on a side; not loaded");
    return nullptr;
  }
  // A one-row view of the caller's bytes, not a copy; imdecode only reads it, hence the
  // const_cast.
  const cv::Mat raw(1, static_cast<int>(bytes.size()), CV_8UC1,
                    const_cast<std::byte*>(bytes.data()));
  // The flag keeps alpha and 16-bit depth for textureFromImage to convert.
  cv::Mat image = cv::imdecode(raw, cv::IMREAD_UNCHANGED);
  if (image.empty()) {
    Log::error("Could not decode the picture " + name);
    return nullptr;
  }
  return textureFromImage(image, std::move(name));
}

}  // namespace eng
