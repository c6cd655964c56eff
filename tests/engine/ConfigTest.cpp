// The configuration files a start reads: a file that cannot be used stops the start (the one on
// the command line) or is left out (the shipped and the user's), with the file and the place or
// key named either way.
#include "platform/engine/Config.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "platform/engine/Log.h"
#include "tests/support/EngineFixture.h"

namespace eng {
namespace {

using eng::testing::TempDir;

class ConfigFiles : public ::testing::Test {
 protected:
  // Runs before each test, when dir already exists as a member. Clearing the log keeps messages of
  // an earlier test from satisfying Log::contains.
  void SetUp() override {
    // No user file of the machine running the tests.
    setenv("XDG_CONFIG_HOME", (dir.path() / "user").c_str(), 1);
    Log::setEcho(false);
    Log::clear();
  }
  std::filesystem::path write(const std::string& relative, const std::string& text) {
    std::filesystem::path file = dir.path() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
    return file;
  }
  std::filesystem::path content() const { return dir.path() / "content"; }
  TempDir dir;
};

TEST_F(ConfigFiles, ACommandLineFileThatCannotBeUsedStopsTheStartNamingFileAndPlace) {
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  };
  // Columns count from 1 and point at the offending character. In the second line of the number
  // row, two spaces, the 17 characters of the quoted key, a colon and a space put 1e999 at column
  // 22. It is beyond the range of a double. In the last row the 257th bracket is the first one
  // past 256 levels.
  const Case cases[] = {
      {"wrong kind", R"({"firstScene": 5})", "\"firstScene\" must be a text, not 5"},
      {"wrong kind below", R"({"statistics": {"markers": ["Ant", 3]}})",
       "\"statistics.markers\" must be a list of texts"},
      {"number out of range", "{\n  \"headlessSeconds\": 1e999}",
       "the number 1e999 is out of range at line 2, column 22"},
      {"malformed", R"({"firstScene": })", "parse error at line 1, column 16"},
      {"nested too deep", std::string(100000, '[') + std::string(100000, ']'),
       "nested more than 256 levels deep at line 1, column 257"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = write("given.json", c.text);
    try {
      loadAppConfig(content(), file);
      // Reached only when loading didn't throw. An exception of another type passes the catch
      // below and GoogleTest reports it as a failure.
      ADD_FAILURE() << "the start went on";
    } catch (const std::runtime_error& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(file.string()), std::string::npos) << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
    }
  }
}

TEST_F(ConfigFiles, ABrokenShippedOrUserFileIsReportedAndLeftOut) {
  // One key is wrong and the other is fine, but the file is dropped as a whole: the result below
  // has no headlessSeconds of 5.
  write("content/config/default.json", R"({"firstScene": ["Splash"], "headlessSeconds": 5})");
  // SetUp points XDG_CONFIG_HOME at "user", so this is where the user's file is looked for.
  const std::filesystem::path user =
      write("user/arbook/config.json", R"({"headlessSeconds": 1e400})");
  const std::filesystem::path given = write("given.json", R"({"firstScene": "Root_Menu"})");
  const nlohmann::json config = loadAppConfig(content(), given);
  // Only the key from the command line file remains, which shows that two unusable files don't
  // stop the start.
  EXPECT_EQ(config, nlohmann::json({{"firstScene", "Root_Menu"}}));
  EXPECT_TRUE(Log::contains((content() / "config/default.json").string() +
                            ": \"firstScene\" must be a text"));
  EXPECT_TRUE(Log::contains(user.string() + ": the number 1e400 is out of range"));
}

}  // namespace
}  // namespace eng
