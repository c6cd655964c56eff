// A label showing one localized word: the device language and country pick the text, the scene's
// text stays when the word is missing or the label's font cannot print it.
#include "app/shared/LocalizedLabel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/ui/BitmapFont.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "tests/app/ContentTree.h"
#include "tests/support/EngineFixture.h"

namespace arbook {
namespace {

class LocalizedLabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    content.write("Text/English/Default/save.txt", "Save");
    content.write("Text/French/Default/save.txt", "Enregistrer");
    content.write("Text/French/CA/save.txt", "Sauvegarder");
    content.write("Text/Korean/Default/save.txt", "저장");
    content.write("Text/English/Default/home.txt", "Home");  // English only
    content.scene("Menu");
    app = std::make_unique<eng::testing::EngineFixture>(content.path());
    app->engine().loadSceneNow("Menu");
  }
  void device(const std::string& language, const std::string& country) {
    testing::setDevice(*app, language, country);
  }
  // A label with the scene text `sceneText` showing `word`, started by one frame.
  ui::UILabel& shown(const std::string& word, const ui::BitmapFont* font = nullptr,
                     const std::string& sceneText = "Scene text") {
    eng::SceneObject& o = app->object("Label" + std::to_string(++labels));
    auto& label = o.addComponent<ui::UILabel>();
    label.text = sceneText;
    if (font) {
      auto& own = o.addComponent<ui::UIFont>();
      own.setFont(std::make_shared<ui::BitmapFont>(*font));
      label.font = own;
    }
    o.addComponent<LocalizedLabel>().word = word;
    app->runFrames(1);
    return label;
  }
  static int linesWith(const std::string& text) {
    int n = 0;
    for (const eng::LogLine& line : eng::Log::lines())
      n += line.text.find(text) != std::string::npos;
    return n;
  }

  testing::ContentTree content;
  std::unique_ptr<eng::testing::EngineFixture> app;
  int labels = 0;
};

TEST_F(LocalizedLabelTest, TheDeviceLanguageAndCountryPickTheText) {
  struct Case {
    std::string language, country, word, expected;
  };
  const std::vector<Case> cases = {
      {"English", "GB", "save", "Save"},
      {"French", "FR", "save", "Enregistrer"},  // no FR folder: the French default
      {"French", "CA", "save", "Sauvegarder"},  // the country's own text wins
      {"Korean", "KR", "save", "저장"},
      {"Korean", "", "save", "저장"},
      {"German", "DE", "save", "Save"},  // a language without texts: English
      {"French", "CA", "home", "Home"},  // a word only in English
  };
  for (const Case& c : cases) {
    device(c.language, c.country);
    EXPECT_EQ(shown(c.word).text, c.expected) << c.language << " / " << c.country;
  }
}

TEST_F(LocalizedLabelTest, AMissingWordKeepsTheSceneTextAndIsLoggedOnce) {
  device("French", "FR");
  eng::Log::clear();
  EXPECT_EQ(shown("nosuchword", nullptr, "Play").text, "Play");
  EXPECT_EQ(shown("nosuchword", nullptr, "Play").text, "Play");
  EXPECT_EQ(linesWith("No text \"nosuchword\""), 1);
  // Another missing word gets its own line.
  EXPECT_EQ(shown("nosuchword2", nullptr, "Close").text, "Close");
  EXPECT_EQ(linesWith("No text \"nosuchword2\""), 1);
}

TEST_F(LocalizedLabelTest, AFontWithoutTheWordsGlyphsKeepsTheSceneText) {
  ui::BitmapFont latin;
  for (char32_t c = U' '; c <= U'~'; ++c) latin.glyphs[static_cast<std::uint32_t>(c)] = {};
  device("Korean", "KR");
  eng::Log::clear();
  EXPECT_EQ(shown("save", &latin, "Save").text, "Save");  // Hangul in a Latin font: boxes
  EXPECT_EQ(linesWith("cannot print \"저장\""), 1);
  device("French", "CA");
  EXPECT_EQ(shown("save", &latin).text, "Sauvegarder");
  ui::BitmapFont hangul = latin;
  for (char32_t c : ui::decodeUtf8("저장")) hangul.glyphs[static_cast<std::uint32_t>(c)] = {};
  device("Korean", "KR");
  EXPECT_EQ(shown("save", &hangul).text, "저장");
}

}  // namespace
}  // namespace arbook
