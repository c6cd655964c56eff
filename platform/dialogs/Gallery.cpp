/*
 * Stores pictures in a folder without replacing earlier ones. The title is checked before it is
 * joined to the folder path, then a free name is searched for and the file copied there.
 */
#include "platform/dialogs/Gallery.h"

#include <system_error>

#include "platform/engine/Log.h"

namespace eng {

namespace fs = std::filesystem;

bool isPlainFileName(std::string_view title) {
  if (title.empty() || title == "." || title == "..") return false;
  // The explicit length 3 keeps the NUL in the set of refused characters; built from the bare
  // literal, the view would end before it.
  return title.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

namespace {

fs::path freeName(const fs::path& folder, const std::string& title) {
  fs::path target = folder / title;
  const fs::path stem = fs::path(title).stem();
  const fs::path extension = fs::path(title).extension();
  std::error_code ec;
  // With "photo.jpg" taken this tries "photo (2).jpg", then "photo (3).jpg". An error from exists
  // also counts as free and ends the loop.
  for (int n = 2; fs::exists(target, ec); ++n)
    target = folder / (stem.string() + " (" + std::to_string(n) + ")" + extension.string());
  return target;
}

}  // namespace

std::optional<fs::path> copyIntoGallery(const fs::path& folder, const fs::path& file,
                                        const std::string& title) {
  if (!isPlainFileName(title)) {
    Log::error("Gallery: refused the title \"" + title + "\" (not a plain file name)");
    return std::nullopt;
  }
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    Log::error("Gallery: no image file " + file.string());
    return std::nullopt;
  }
  // The result is not checked here, because a folder that could not be made shows up as a failed
  // copy below.
  fs::create_directories(folder, ec);
  const fs::path target = freeName(folder, title);
  // With copy_options::none an existing target is an error, so a file that appears after the name
  // was chosen is not overwritten.
  if (!fs::copy_file(file, target, fs::copy_options::none, ec)) {
    Log::error("Gallery: could not save " + target.string() + ": " + ec.message());
    return std::nullopt;
  }
  return target;
}

}  // namespace eng
