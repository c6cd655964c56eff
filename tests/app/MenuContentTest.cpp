// The menus' shipped content: the main menu and every creature scene's settings panel load
// without errors, find every object they take by tag and show the scene's feature buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ARFeaturesController.h"
#include "app/AndroidBackButtonController.h"
#include "app/MainMenuController.h"
#include "app/SettingsController.h"
#include "app/shared/LocalizationMaster.h"
#include "app/shared/LocalizedLabel.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/StoredSettings.h"
#include "platform/ui/BitmapFont.h"
#include "platform/ui/UILabel.h"
#include "tests/support/EngineFixture.h"

namespace arbook {
namespace {

// Loads shipped scenes by name in a fresh engine, lets a frame or two run so their controllers can
// start, and then examines what those controllers found. Log output is part of every verdict: this
// helper joins the text of each line whose level is not Log, so comparing it with an empty string
// also prints the offending messages when a test fails. The log keeps growing across scene loads
// until it is cleared, so a test decides by clearing it whether the check covers one scene or the
// whole run.
std::string problems() {
  std::string all;
  for (const eng::LogLine& line : eng::Log::lines())
    if (line.level != eng::LogLevel::Log) all += line.text + "\n";
  return all;
}

TEST(MenuContent, TheMainMenuHasItsFaderDemoButtonAndARRoot) {
  eng::testing::EngineFixture app;
  ASSERT_TRUE(app.engine().loadSceneNow("Root_Menu"));
  app.runFrames(2);
  auto* menu = app.engine().findObjectOfType<MainMenuController>();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->fader);
  EXPECT_TRUE(menu->ARCamera);
  EXPECT_EQ(menu->platform, "Android");
  ASSERT_TRUE(menu->DemoButtonAndroid);
  EXPECT_TRUE(menu->DemoButtonAndroid->activeSelf());
  EXPECT_FALSE(app.engine().findPath("ARCamera/AR Session")->activeSelf());
  EXPECT_EQ(problems(), "");
}

TEST(MenuContent, EveryCreatureSceneAndTheSnapshotSceneCarryAWiredSettingsPanel) {
  eng::testing::EngineFixture app;
  // The list grows to 23 names: this one, plus a plain and an "_IAM" scene for each of the 11
  // creatures.
  std::vector<std::string> scenes = {"5_Snap&Share"};
  for (const char* creature : {"Ant", "Beetle", "Butterfly", "Centipede", "Cockroach", "Cricket",
                               "Hornet", "Mantis", "Scorpion", "Spider", "StickInsect"})
    scenes.insert(scenes.end(), {std::string(creature), std::string(creature) + "_IAM"});
  for (const std::string& scene : scenes) {
    SCOPED_TRACE(scene);
    // Clearing here ties the check at the end of the loop body to this scene; otherwise one bad
    // scene would make every later one fail too.
    eng::Log::clear();
    ASSERT_TRUE(app.engine().loadSceneNow(scene));
    app.runFrames(1);
    auto* panel = app.engine().findObjectOfType<SettingsController>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->settingsBar);
    EXPECT_TRUE(panel->fader);
    EXPECT_TRUE(panel->UICamera_);
    EXPECT_TRUE(panel->myImage);
    EXPECT_TRUE(panel->helpTween);
    EXPECT_TRUE(panel->helpPosition);
    EXPECT_TRUE(panel->helpScreenshotPosition);
    EXPECT_TRUE(panel->background);
    EXPECT_NE(panel->ok, "");
    // The expected buttons come from the same lookup by scene name that the program offers, so a
    // changed feature set needs no edit here, but the scene's content must then agree with it.
    const auto features = ARFeaturesController::featuresOf(scene);
    EXPECT_EQ(app.engine().findPath("SettingsPanel/ARMenu/Play")->activeSelf(), features.play);
    EXPECT_EQ(app.engine().findPath("SettingsPanel/ARMenu/Battle")->activeSelf(), features.battle);
    auto* back = app.engine().findObjectOfType<AndroidBackButtonController>();
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->fader);
    EXPECT_EQ(problems(), "");
  }
}

TEST(MenuContent, TheARCameraSceneShowsItsHintAndAnswersTheBackKey) {
  eng::testing::EngineFixture app;
  ASSERT_TRUE(app.engine().loadSceneNow("ARCameraScene"));
  app.runFrames(2);
  auto* back = app.engine().findObjectOfType<AndroidBackButtonController>();
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->fader);
  auto* hint = app.engine().findPath("UI Root/Hint")->getComponent<ui::UILabel>();
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->text, "Point the camera at a creature page of the book to bring it to life.");
  EXPECT_EQ(problems(), "");
}

// Every word of the menus and the panel, in each shipped language, prints in the font the device
// switches to and fits its button without shrinking below a readable size.
TEST(MenuContent, EveryMenuLabelFitsItsButtonInEveryLanguage) {
  eng::testing::EngineFixture app;
  struct Device {
    std::string language, country;
  };
  // French appears twice because the text lookup takes the country as well as the language, so the
  // two may differ in wording and width.
  for (const Device& d : {Device{"English", "GB"}, Device{"French", "FR"}, Device{"French", "CA"},
                          Device{"Korean", "KR"}}) {
    // Language and country are both set before the load, so the scene's labels start up under the
    // device being tested.
    app.engine().device().language = d.language;
    eng::Settings::setString("CountryCode", d.country);
    for (const char* scene : {"Root_Menu", "Hornet"}) {
      ASSERT_TRUE(app.engine().loadSceneNow(scene));
      app.runFrames(1);
      const auto labels = app.engine().findObjectsOfType<LocalizedLabel>(true);
      EXPECT_GE(labels.size(), std::size_t{5}) << scene;
      for (LocalizedLabel* localized : labels) {
        auto* label = localized->getComponent<ui::UILabel>();
        ASSERT_NE(label, nullptr);
        const std::string text =
            LocalizationMaster::textFor(localized->word, d.language, d.country);
        SCOPED_TRACE(d.language + " " + scene + " " + localized->word + " \"" + text + "\"");
        ASSERT_NE(label->bitmapFont(), nullptr);
        // The text is decoded first because the font is asked for whole characters: a Korean
        // syllable is three bytes in UTF-8 but needs one glyph.
        for (char32_t c : ui::decodeUtf8(text))
          EXPECT_NE(label->bitmapFont()->glyph(static_cast<std::uint32_t>(c)), nullptr);
        // The label gets exactly the text whose glyphs were just checked, so the scale below
        // belongs to this word.
        label->setText(text);
        EXPECT_GE(label->printScale(), 0.75f);
      }
    }
  }
  // The log is not cleared inside the loops, so this covers all eight loads, four devices times
  // two scenes.
  EXPECT_EQ(problems(), "");
}

}  // namespace
}  // namespace arbook
