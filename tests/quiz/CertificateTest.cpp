// The certificate: the language passes choose the packaged file (language and country, then the
// language's default, then English), and claiming copies it to the data folder and opens it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/docviewer/DocumentViewer.h"
#include "platform/docviewer/ScriptedDocumentViewer.h"
#include "platform/engine/StoredSettings.h"
#include "platform/web/WebRequest.h"
#include "quiz/LevelProgressor.h"
#include "tests/support/EngineFixture.h"
#include "tests/web/WebFixture.h"

namespace arbook {
namespace {

namespace fs = std::filesystem;

// Runs the frames in which the language passes (one request each) and a claim complete.
void settle(eng::testing::EngineFixture& fixture) {
  // The number of passes is fixed and nothing checks that work has finished, so a chain of more
  // than four requests in a row would need a higher count. Each pass ends with two frames, in
  // which the progressor can act on the answer and start its next request.
  for (int pass = 0; pass < 4; ++pass) {
    eng::testweb::letRequestsFinish(fixture.engine());
    fixture.runFrames(2);
  }
}

std::string readAll(const fs::path& file) {
  // Binary mode keeps the bytes as they are on disk, so contents compare exactly. A file that
  // cannot be opened reads as an empty string.
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Certificate, TheLanguagePassesFindTheMostSpecificCertificateAndClaimingOpensACopy) {
  struct Case {
    const char* language;
    const char* country;  // nullptr: no country stored
    std::vector<const char*> packaged;
    const char* expected;  // relative path chosen, nullptr: none
  };
  // The rows go from the most specific match down to nothing packaged. A stored country with path
  // separators in it must end at the English default, just like a country without a certificate of
  // its own.
  const Case cases[] = {
      {"Korean", "KR", {"Korean/KR", "Korean/Default", "English/Default"}, "Korean/KR"},
      {"Korean", "KR", {"Korean/Default", "English/Default"}, "Korean/Default"},
      {"Korean", nullptr, {"Korean/Default", "English/Default"}, "Korean/Default"},
      {"French", "CA", {"Korean/Default", "English/Default"}, "English/Default"},
      {"French", "../../English", {"English/Default"}, "English/Default"},
      {"French", "FR", {}, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + "/" + (c.country ? c.country : "-"));
    eng::testing::TempDir content;
    // Each file's text names its own folder, so the final comparison shows which one was copied.
    for (const char* folder : c.packaged) {
      fs::create_directories(content.path() / "StreamingAssets" / folder);
      std::ofstream(content.path() / "StreamingAssets" / folder / "Certificate.pdf")
          << "%PDF-1.4 certificate of " << folder;
    }
    eng::testing::EngineFixture fixture(content.path());
    // Language and country are in place before the progressor is added, so its passes cannot start
    // with other values.
    fixture.engine().device().language = c.language;
    if (c.country) eng::Settings::setString("CountryCode", c.country);
    auto& progressor = fixture.add<LevelProgressor>("Progressor");
    settle(fixture);
    const std::string expected =
        c.expected ? eng::WebRequest::packagedAssetUrl(std::string(c.expected) + "/Certificate.pdf")
                   : "";
    EXPECT_EQ(progressor.localizedInstructions, expected);
    // The path is expected to be empty just when a certificate in the device's language was found.
    // For Korean/Default the right side is true; for English/Default, and for no certificate at
    // all, it is false and the path must still hold something.
    EXPECT_EQ(progressor.instructionsPath.empty(),
              c.expected && std::string(c.expected) != "English/Default");

    progressor.OnWinPressed();
    fixture.runSeconds(0.45);
    eng::ScriptedDocumentViewer* viewer = eng::DocumentViewer::scripted();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->opened().empty());  // the claim waits half a second
    // 0.45 s and 0.1 s make 0.55 s, so the two checks lie on either side of the half-second wait.
    fixture.runSeconds(0.1);
    settle(fixture);
    const fs::path copy = fixture.engine().dataDir() / "Instructions.pdf";
    if (!c.expected) {
      EXPECT_TRUE(viewer->opened().empty());
      EXPECT_FALSE(fs::exists(copy));
      continue;
    }
    // This has to be an assertion that stops the test, because back() on an empty list is
    // undefined.
    ASSERT_EQ(viewer->opened().size(), 1u);
    EXPECT_EQ(viewer->opened().back(), fs::absolute(copy).lexically_normal());
    EXPECT_EQ(readAll(copy), "%PDF-1.4 certificate of " + std::string(c.expected));
  }
}

TEST(Certificate, ASecondClaimReplacesTheEarlierCopy) {
  eng::testing::TempDir content;
  fs::create_directories(content.path() / "StreamingAssets/English/Default");
  std::ofstream(content.path() / "StreamingAssets/English/Default/Certificate.pdf") << "%PDF-new";
  eng::testing::EngineFixture fixture(content.path());
  fs::create_directories(fixture.engine().dataDir());
  // The old text has 28 characters and the new one 8, so a copy that failed to truncate would
  // leave a tail behind.
  std::ofstream(fixture.engine().dataDir() / "Instructions.pdf") << "an older and longer document";
  auto& progressor = fixture.add<LevelProgressor>("Progressor");
  settle(fixture);
  progressor.OnWinPressed();
  fixture.runSeconds(0.6);
  settle(fixture);
  EXPECT_EQ(readAll(fixture.engine().dataDir() / "Instructions.pdf"), "%PDF-new");
}

}  // namespace
}  // namespace arbook
