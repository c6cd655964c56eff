#pragma once
// Packs named pictures into one sprite atlas: rows of sprites, tallest first, with a gap between
// them, written as NAME.png and the description NAME.json that the UI kit reads.
#include <filesystem>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

namespace arbook::pictures {

struct NamedPicture {
  std::string name;
  cv::Mat picture;  // BGRA
};

// Writes folder/name.png and folder/name.json; throws std::runtime_error when it cannot.
void writeAtlas(const std::filesystem::path& folder, const std::string& name,
                std::vector<NamedPicture> sprites, float pixelSize = 1.0f, int maxWidth = 1024);

// Writes a picture, making its folder; throws std::runtime_error when it cannot.
void writePng(const std::filesystem::path& file, const cv::Mat& picture);

}  // namespace arbook::pictures
