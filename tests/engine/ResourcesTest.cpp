#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "tests/support/EngineFixture.h"

using namespace eng;
using eng::testing::TempDir;

namespace {
void writeFile(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p) << text;
}
}  // namespace

TEST(ResourcesTest, LoadsByPathWithoutExtension) {
  TempDir dir;
  writeFile(dir.path() / "content/Text/English/Default/wait.txt", "Please wait");
  writeFile(dir.path() / "content/data/table.json", R"({"rows": 2})");
  ResourceStore store(dir.path() / "content");
  EXPECT_EQ(store.loadText("Text/English/Default/wait"), "Please wait");
  EXPECT_EQ((*store.loadJson("data/table"))["rows"], 2);
  EXPECT_FALSE(store.loadText("Text/English/Default/missing"));
  EXPECT_TRUE(store.exists("Text/English/Default/wait"));
}

TEST(ResourcesTest, PathsThatLeaveTheContentFolderAreRefused) {
  TempDir dir;
  writeFile(dir.path() / "secret.txt", "outside");
  writeFile(dir.path() / "content/Text/ok.txt", "inside");
  std::filesystem::create_directories(dir.path() / "content/Text");
  std::filesystem::create_symlink(dir.path() / "secret.txt", dir.path() / "content/Text/link.txt");
  ResourceStore store(dir.path() / "content");
  Log::setEcho(false);
  const std::string refused[] = {"../secret",
                                 "Text/../../secret",
                                 "/etc/passwd",
                                 "Text\\..\\..\\secret",
                                 std::string("Text/ok\0x", 9),
                                 "Text/link",
                                 "~/secret",
                                 ""};
  for (const std::string& path : refused) {
    Log::clear();
    EXPECT_FALSE(store.loadText(path)) << path;
  }
  EXPECT_TRUE(Log::contains("Refused resource path outside the content folder"));
  EXPECT_EQ(store.loadText("Text/ok"), "inside");
}
