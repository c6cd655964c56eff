/*
 * Turns a JSON list into reference images, checking each entry before its picture is touched. The
 * first bad entry throws, so the caller gets the whole library in file order or nothing. With
 * `decode` the pixels are loaded here; without it `picture` stays empty and `file` tells where to
 * read them later.
 */
#include "platform/ar/vision/ReferenceLibraryFile.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>
#include <opencv2/imgcodecs.hpp>

namespace arbook::ar::vision {

std::vector<ReferenceImage> loadReferenceLibrary(const std::filesystem::path& libraryFile,
                                                 bool decode) {
  std::ifstream in(libraryFile);
  if (!in) throw std::runtime_error("cannot read " + libraryFile.string());
  // With exceptions turned off, malformed JSON gives a discarded value, which is not an array and
  // so ends in the error below.
  const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
  if (!document.is_array())
    throw std::runtime_error(libraryFile.string() + ": expected a list of images");
  std::vector<ReferenceImage> images;
  for (const nlohmann::json& entry : document) {
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
        !entry.contains("picture") || !entry["picture"].is_string())
      throw std::runtime_error(libraryFile.string() + ": each image needs a name and a picture");
    ReferenceImage image;
    image.name = entry["name"].get<std::string>();
    // A path equals its own filename() only when it has no folder part: "sub/a.png" differs from
    // "a.png" and is refused. "." and ".." pass that comparison, so they are tested by name.
    const std::filesystem::path picture = entry["picture"].get<std::string>();
    // Only a file beside the library: an entry must not reach elsewhere on the disk.
    if (picture.empty() || picture != picture.filename() || picture == ".." || picture == ".")
      throw std::runtime_error(libraryFile.string() + ": picture of " + image.name +
                               " must be a file name in the library's folder");
    // In metres; an entry without a width gets 0.21.
    image.physicalWidth = entry.value("width", 0.21);
    if (!(image.physicalWidth > 0))
      throw std::runtime_error(libraryFile.string() + ": width of " + image.name +
                               " must be positive");
    image.file = libraryFile.parent_path() / picture;
    // Passing an error code keeps is_regular_file from throwing its own exception, so a failed
    // lookup ends in the message below.
    std::error_code error;
    // imread reports failure by returning an empty image, which the next check turns into an
    // error.
    if (decode) image.picture = cv::imread(image.file.string(), cv::IMREAD_COLOR);
    if (decode ? image.picture.empty() : !std::filesystem::is_regular_file(image.file, error))
      throw std::runtime_error("cannot read picture " + image.file.string());
    images.push_back(std::move(image));
  }
  return images;
}

}  // namespace arbook::ar::vision
