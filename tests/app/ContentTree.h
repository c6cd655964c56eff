#pragma once
// A content folder of its own for a test: text files, small pictures and scene files written on
// disk, so lookups run against real files and the real resource store.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/EngineFixture.h"

namespace arbook::testing {

class ContentTree {
 public:
  // The content folder; its parent is the test's own folder too, so a test may put a file just
  // outside it to prove it is never read.
  std::filesystem::path path() const { return dir_.path() / "content"; }

  // A path relative to the content folder, with its extension ("Text/English/Default/ok.txt").
  void write(const std::string& relative, const std::string& text) const;
  // A w x h picture ("Text/English/Default/Help/TapBug.png").
  void picture(const std::string& relative, int width = 4, int height = 2) const;
  // A file of the repository's content folder, copied to the same place.
  void copyFromRepository(const std::string& relative) const;
  // content/scenes/NAME.json with these root objects (an empty scene by default).
  void scene(const std::string& name, const std::vector<nlohmann::json>& objects = {}) const;

 private:
  eng::testing::TempDir dir_;
};

// The device language and the stored "CountryCode" the localized lookups read ("" deletes it).
void setDevice(eng::testing::EngineFixture& app, const std::string& language,
               const std::string& country);

}  // namespace arbook::testing
