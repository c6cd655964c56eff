// Reads a reference image library from content: a JSON list of {"name", "picture", "width"}
// entries beside the pictures. Picture names are plain file names inside that folder.
#pragma once

#include <filesystem>
#include <vector>

#include "platform/ar/vision/VisionTypes.h"

namespace arbook::ar::vision {

// Throws std::runtime_error naming the file and the entry on any error. Without `decode` the
// pictures are only checked to exist and stay on disk (their features may be cached).
std::vector<ReferenceImage> loadReferenceLibrary(const std::filesystem::path& libraryFile,
                                                 bool decode = true);

}  // namespace arbook::ar::vision
