/*
 * Puts text, pictures, repository files and scene JSON on disk under a test's content folder,
 * creating parent folders first so a path may have any depth. Failures throw, so a test stops at
 * its setup. Scenes go through the text writer, while setDevice touches no files and sets the
 * language and country that lookups turn into paths.
 */
#include "tests/app/ContentTree.h"

#include <fstream>
#include <stdexcept>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

#include "platform/engine/StoredSettings.h"

namespace arbook::testing {

namespace fs = std::filesystem;

void ContentTree::write(const std::string& relative, const std::string& text) const {
  const fs::path file = path() / relative;
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << text;
  // A failed open leaves the stream in a failed state too, so this one check covers opening and
  // writing.
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

void ContentTree::picture(const std::string& relative, int width, int height) const {
  const fs::path file = path() / relative;
  fs::create_directories(file.parent_path());
  // cv::Mat takes rows first, hence height before width. The colour is in blue, green, red, alpha
  // order, fully opaque.
  cv::Mat image(height, width, CV_8UC4, cv::Scalar(40, 120, 200, 255));
  if (!cv::imwrite(file.string(), image)) throw std::runtime_error("cannot write " + file.string());
}

void ContentTree::copyFromRepository(const std::string& relative) const {
  const fs::path target = path() / relative;
  fs::create_directories(target.parent_path());
  fs::copy_file(eng::testing::repositoryContent() / relative, target,
                fs::copy_options::overwrite_existing);
}

void ContentTree::scene(const std::string& name, const std::vector<nlohmann::json>& objects) const {
  // Starts as an array so that a scene without objects is written as an empty list, not as null.
  nlohmann::json list = nlohmann::json::array();
  for (const nlohmann::json& o : objects) list.push_back(o);
  write("scenes/" + name + ".json", nlohmann::json{{"objects", list}}.dump(2));
}

void setDevice(eng::testing::EngineFixture& app, const std::string& language,
               const std::string& country) {
  app.engine().device().language = language;
  if (country.empty())
    eng::Settings::deleteKey("CountryCode");
  else
    eng::Settings::setString("CountryCode", country);
}

}  // namespace arbook::testing
