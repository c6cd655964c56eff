#pragma once
// A content folder of its own for render tests: material files, small textures and scenes
// written by the test, and a headless engine on it.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <opencv2/imgcodecs.hpp>

#include "tests/support/EngineFixture.h"

namespace eng::testing {

class RenderContent {
 public:
  RenderContent() { std::filesystem::create_directories(content()); }
  std::filesystem::path content() const { return dir_.path() / "content"; }

  void write(const std::string& rel, const std::string& text) const {
    auto p = content() / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  // A flat-coloured PNG texture of width x height (BGR order as the image library writes it).
  void texture(const std::string& rel, int width, int height, cv::Scalar bgr) const {
    auto p = content() / (rel + ".png");
    std::filesystem::create_directories(p.parent_path());
    cv::imwrite(p.string(), cv::Mat(height, width, CV_8UC3, bgr));
  }
  // Starts the engine on the content written so far.
  EngineFixture& start() {
    fixture_ = std::make_unique<EngineFixture>(content());
    return *fixture_;
  }
  EngineFixture& engine() { return *fixture_; }
  std::filesystem::path outside() const { return dir_.path(); }

 private:
  TempDir dir_;
  std::unique_ptr<EngineFixture> fixture_;
};

}  // namespace eng::testing
