#include "tests/app/ContentTree.h"

#include <fstream>
#include <stdexcept>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

namespace arbook::testing {

namespace fs = std::filesystem;

void ContentTree::write(const std::string& relative, const std::string& text) const {
  const fs::path file = path() / relative;
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

void ContentTree::picture(const std::string& relative, int width, int height) const {
  const fs::path file = path() / relative;
  fs::create_directories(file.parent_path());
  cv::Mat image(height, width, CV_8UC4, cv::Scalar(40, 120, 200, 255));
  if (!cv::imwrite(file.string(), image)) throw std::runtime_error("cannot write " + file.string());
}

void ContentTree::scene(const std::string& name, const nlohmann::json& objects) const {
  write("scenes/" + name + ".json", nlohmann::json{{"objects", objects}}.dump(2));
}

}  // namespace arbook::testing
