// Localized lookups against a real folder tree: each lookup's fallback order, the folders that
// name nothing, and paths that try to leave the content folder.
#include "app/shared/LocalizationMaster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/StoredSettings.h"
#include "tests/app/ContentTree.h"
#include "tests/support/EngineFixture.h"

namespace arbook {
namespace {

using eng::Settings;

// Three levels exist for ok (KR, Korean default, English default) with a different text in each,
// while cancel has no KR file, so the text returned names the folder it came from. The files are
// written before the engine is created over them.
class LocalizationMasterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    content.write("Text/English/Default/ok.txt", "OK");
    content.write("Text/Korean/Default/ok.txt", "확인");
    content.write("Text/Korean/KR/ok.txt", "네");
    content.write("Text/English/Default/cancel.txt", "Cancel");
    content.write("Text/Korean/Default/cancel.txt", "취소");
    app = std::make_unique<eng::testing::EngineFixture>(content.path());
  }
  void device(const std::string& language, const std::string& country) {
    testing::setDevice(*app, language, country);
  }
  std::string text(const std::string& word) {
    // The lookup returns nothing itself: it leaves its result in a static that the next lookup
    // overwrites, so it is copied out at once.
    LocalizationMaster::SetText(word);
    return LocalizationMaster::LocalizedText;
  }
  // The name of the picture found, "" for none.
  static std::string found() {
    const auto& t = LocalizationMaster::LocalizedTexture;
    // Pictures in different folders share a name, so the tests give them different widths and this
    // puts the width behind the name, as in "TapBug 3".
    return t ? t->name + " " + std::to_string(t->width) : "";
  }

  testing::ContentTree content;
  std::unique_ptr<eng::testing::EngineFixture> app;
};

TEST_F(LocalizationMasterTest, WordsFallFromCountryToLanguageDefaultToEnglish) {
  struct Case {
    std::string language, country, word, expected;
  };
  // Text/Korean with ../../.. resolves to the folder above the content folder. The last row is
  // subtler: KR/../../English/Default resolves to Text/English/Default, inside the content folder,
  // and would give "Cancel"; the Korean text is expected, so such a country is not followed even
  // when it stays inside.
  const std::vector<Case> cases = {
      {"Korean", "KR", "ok", "네"},          // the country's own word
      {"Korean", "KR", "cancel", "취소"},    // not in KR: the Korean default
      {"Korean", "", "ok", "확인"},          // no country stored: straight to the default
      {"Korean", "US", "ok", "확인"},        // a country without a folder
      {"French", "FR", "ok", "OK"},          // a language without a folder
      {"English", "KR", "ok", "OK"},         // KR exists for Korean only
      {"Korean", "../../..", "ok", "확인"},  // refused by the resource guard, then the default
      {"../Korean", "KR", "ok", "OK"},       // a language leaving the folder: English
      {"Korean", "KR/../../English/Default", "cancel", "취소"},
  };
  for (const Case& c : cases) {
    device(c.language, c.country);
    EXPECT_EQ(text(c.word), c.expected) << c.language << " / " << c.country << " / " << c.word;
  }
}

TEST_F(LocalizationMasterTest, APathLeavingTheContentFolderIsRefusedAndLogged) {
  // Lands beside the content folder, still within the test's own temporary folder.
  content.write("../outside.txt", "escaped");
  device("Korean", "..");
  // Cleared so that the refusal found below belongs to this lookup.
  eng::Log::clear();
  // Text/Korean/../ok would resolve to Text/ok, which is still inside the content folder, yet the
  // lookup logs a refusal and goes on to the Korean default.
  EXPECT_EQ(text("ok"), "확인");
  EXPECT_TRUE(eng::Log::contains("Refused resource path outside the content folder"));
  // The folder next to the content folder is never read, whatever the word.
  device("English", "../../..");
  // Text/English/../../../outside leads exactly to the file written above, so the empty result
  // means it was refused, not merely missed.
  EXPECT_EQ(text("outside"), "");
}

TEST_F(LocalizationMasterTest, AWordMissingEverywhereGivesNoTextAndAnError) {
  device("Korean", "KR");
  // A failed lookup must clear the old text, or a caller would show the previous word. The error
  // names the last folder tried, the English default.
  LocalizationMaster::LocalizedText = "stale";
  EXPECT_EQ(text("nosuchword"), "");
  EXPECT_TRUE(eng::Log::contains("No text \"nosuchword\" under Text/English/Default/"));
}

TEST_F(LocalizationMasterTest, PicturesFallBackLikeWordsAndEndEmpty) {
  // The widths tell the files apart: 3 for KR, 5 for the Korean default, 7 and 9 for English.
  content.picture("Text/Korean/KR/Help/TapBug.png", 3);
  content.picture("Text/Korean/Default/Help/TapBug.png", 5);
  content.picture("Text/English/Default/Help/TapBug.png", 7);
  content.picture("Text/English/Default/Help/vr.png", 9);
  device("Korean", "KR");
  LocalizationMaster::SetTexture("TapBug", "Help");
  EXPECT_EQ(found(), "TapBug 3");
  device("Korean", "");
  // With no country stored the KR picture is passed over, although it exists.
  LocalizationMaster::SetTexture("TapBug", "Help");
  EXPECT_EQ(found(), "TapBug 5");
  LocalizationMaster::SetTexture("vr", "Help");
  EXPECT_EQ(found(), "vr 9");
  LocalizationMaster::SetTexture("FlyLand", "Help");
  // Nothing has this name at any level, and the result is emptied: the vr picture from the lookup
  // before does not stay behind.
  EXPECT_EQ(found(), "");
  // A text file of the same name is not a picture.
  content.write("Text/English/Default/Help/General.txt", "not a picture");
  LocalizationMaster::SetTexture("General", "Help");
  EXPECT_EQ(found(), "");
}

TEST_F(LocalizationMasterTest, CoversStopAtTheLanguageDefaultCoverWithNoEnglishStep) {
  // The only picture of this name is English, so any English step in the cover lookup would find
  // it in both cases below.
  content.picture("Covers/English/Default/Ant.png", 2);
  content.picture("Covers/French/Default/Cover.png", 4);
  device("French", "FR");
  LocalizationMaster::SetCoverTexture("Ant", "Covers");
  // French has no Ant cover, so the general Cover of the same language is used.
  EXPECT_EQ(found(), "Cover 4");
  device("Korean", "KR");
  LocalizationMaster::SetCoverTexture("Ant", "Covers");
  // Korean has no covers at all, and the result is empty despite the English one.
  EXPECT_EQ(found(), "");
}

TEST_F(LocalizationMasterTest, QuizPicturesCountLevelsAfterTheFixedZeroAndIconsLogTheirFirstPath) {
  // The folder name is Level_0 followed by the number, not a number padded to two digits: level 12
  // gives Level_012 and level 1 gives Level_01.
  content.picture("Text/English/Default/Quiz/Level_012/Q3/Answer.png", 6);
  content.picture("Text/Shared/Level_01/Q2/Icon.png", 2);
  content.picture("Text/Shared/EmptyIcon.png", 1);
  device("Korean", "KR");
  LocalizationMaster::SetTextureQuiz(12, 3, "Answer");
  EXPECT_EQ(found(), "Answer 6");

  // Icons come from the Shared folder, so the Korean device plays no part. Their path is logged
  // even when the file is found.
  LocalizationMaster::SetIcon(1, 2);
  EXPECT_EQ(found(), "Icon 2");
  EXPECT_TRUE(eng::Log::contains("Text/Shared/Level_01/Q2/Icon"));
  LocalizationMaster::SetIcon(4, 6);
  // Level 4 has no icon for question 6, so EmptyIcon stands in, while the log still names the path
  // that was tried first.
  EXPECT_EQ(found(), "EmptyIcon 1");
  EXPECT_TRUE(eng::Log::contains("Text/Shared/Level_04/Q6/Icon"));
}

TEST(LocalizationMasterContent, EveryWordTheAppUsesShipsInEnglishFrenchAndKorean) {
  // No folder is passed, so this test reads the fixture's default content and not a tree made for
  // the test.
  eng::testing::EngineFixture app;
  const std::vector<std::string> words = {"loading",
                                          "wait",
                                          "activity",
                                          "ok",
                                          "cancel",
                                          "yes",
                                          "no",
                                          "attention",
                                          "nophoto",
                                          "saving",
                                          "dualmode",
                                          "error",
                                          "dismiss",
                                          "attentionmessage",
                                          "quit",
                                          "quitmessage",
                                          "arwarning",
                                          "arwarningmessage",
                                          "importtriggers",
                                          "bookpage",
                                          "reset",
                                          "yesreset",
                                          "exitquiz",
                                          "yesexitquiz",
                                          "quizcomplete",
                                          "email",
                                          "AndroidPath"};
  for (const std::string language : {"English", "French", "Korean"})
    for (const std::string& word : words) {
      // Loads each file directly; going through LocalizationMaster would hide a missing French or
      // Korean word behind the English one.
      auto text = eng::Resources::loadText("Text/" + language + "/Default/" + word);
      // Must stop the test here, because the lines after it use the text.
      ASSERT_TRUE(text.has_value()) << language << " " << word;
      EXPECT_FALSE(text->empty()) << language << " " << word;
      // The file's whole content is the text, so even a newline at the very end would count.
      EXPECT_EQ(text->find('\n'), std::string::npos) << language << " " << word;
    }
  app.engine().device().language = "Korean";
  Settings::setString("CountryCode", "KR");
  LocalizationMaster::SetText("ok");
  const std::string korean = LocalizationMaster::LocalizedText;
  // The language stays Korean while the country changes from KR to XX, so a different text can
  // come only from the country step.
  Settings::setString("CountryCode", "XX");
  LocalizationMaster::SetText("ok");
  EXPECT_NE(korean, LocalizationMaster::LocalizedText);  // KR overrides the Korean default
}

}  // namespace
}  // namespace arbook
