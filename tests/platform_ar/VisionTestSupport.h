// Shared by the vision tests: the committed marker library and a scratch cache folder.
#pragma once

#include <filesystem>
#include <vector>

#include <opencv2/core.hpp>

#include "platform/ar/vision/ReferenceLibraryFile.h"
#include "tests/support/EngineFixture.h"

namespace arbook::ar::vision::testing {

// The camera frame the vision tests draw.
inline const cv::Size kFrame{640, 480};

inline std::filesystem::path contentFolder() {
  return eng::testing::repositoryContent();
}

inline const std::vector<ReferenceImage>& markerLibrary() {
  static const std::vector<ReferenceImage> images =
      loadReferenceLibrary(contentFolder() / "markers" / "library.json");
  return images;
}

// Shared by the tests of one run, so the pages are analysed once.
inline std::filesystem::path sharedCacheFolder() {
  return std::filesystem::temp_directory_path() / "arbook-test-feature-cache";
}

}  // namespace arbook::ar::vision::testing
