#pragma once
// A photo gallery kept as a folder of image files. Titles come from outside data (a scene name and
// a date), so a title must be a plain file name; two saves under one title keep both pictures.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// A file name that stays in its folder: not empty, no separators, not "." or "..", no NUL.
bool isPlainFileName(std::string_view title);

// Copies `file` into `folder` (made when missing) as `title`, or "stem (2).ext" and so on when
// that name is taken. Returns the stored file, nothing (and a log line) when refused or failed.
std::optional<std::filesystem::path> copyIntoGallery(const std::filesystem::path& folder,
                                                     const std::filesystem::path& file,
                                                     const std::string& title);

}  // namespace eng
