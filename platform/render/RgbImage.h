#pragma once
// Plain pixel blocks the drawing backends hand back, and PNG encoding. Rows run top row first, as
// in picture files; screen rectangles are given in pixels from the bottom-left corner, as screen
// points are.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace eng {

struct Texture;

// A rectangle of whole pixels from the bottom-left corner.
struct PixelArea {
  int x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
  // The part that lies inside a width x height frame.
  PixelArea clippedTo(int frameWidth, int frameHeight) const;
};

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // width * height * 3 bytes, top row first

  RgbImage() = default;
  RgbImage(int w, int h) : width(w), height(h), rgb(std::size_t(w) * h * 3, 0) {}
  bool empty() const { return width <= 0 || height <= 0; }
  // Pixel (x, y) with y counted from the bottom row.
  std::uint8_t* at(int x, int y) { return &rgb[(std::size_t(height - 1 - y) * width + x) * 3]; }
  const std::uint8_t* at(int x, int y) const {
    return &rgb[(std::size_t(height - 1 - y) * width + x) * 3];
  }
};

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, top row first

  bool empty() const { return width <= 0 || height <= 0; }
  const std::uint8_t* at(int x, int y) const {
    return &rgba[(std::size_t(height - 1 - y) * width + x) * 4];
  }
};

// PNG file contents; empty for an empty image.
std::vector<std::uint8_t> encodePng(const RgbImage& image);
std::vector<std::uint8_t> encodePng(const RgbaImage& image);
// Writes the bytes to a file; false (logged) when the file cannot be written.
bool writeFileBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);

}  // namespace eng
