// The content the app frame ships: templates that build, atlases and fonts that load with what the
// components look up, and fonts that can print every localized word.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Template.h"
#include "platform/ui/BitmapFont.h"
#include "platform/ui/SpriteAtlas.h"
#include "tests/app/UiRig.h"
#include "tests/support/EngineFixture.h"

namespace arbook {
namespace {

namespace fs = std::filesystem;

// Loads shipped templates, scenes, atlases and fonts through a real engine and checks that they
// hold what the app looks up. The build and scene tests judge success by the shared engine log:
// each round clears it, does its work, then asks whether an error line turned up. Clearing comes
// first because the log outlives one round, and an old error would be blamed on the next path. The
// atlas and font tests ask the loaded resources directly for sprites, textures and glyphs.
bool anyError() {
  for (const eng::LogLine& line : eng::Log::lines())
    if (line.level == eng::LogLevel::Error) return true;
  return false;
}

// Gathers every line above plain Log level, so a failure message can show warnings beside the
// error that failed the check.
std::string errors() {
  std::string all;
  for (const eng::LogLine& line : eng::Log::lines())
    if (line.level != eng::LogLevel::Log) all += line.text + "\n";
  return all;
}

TEST(ShippedContent, EveryAppFrameTemplateBuildsAndWakesWithoutErrors) {
  eng::testing::EngineFixture app;
  testing::addUICamera(app);
  for (const char* path :
       {"UIFader", "WaitingRoutine", "Prefab/ResolutionAtlas", "Prefab/LocalizedAtlases",
        "Prefab/Atlas/HD", "Prefab/Atlas/SD", "Prefab/AtlasLoader", "Prefab/HelpPicture",
        "Prefab/SnapshotHelp", "Prefab/Instructions", "Prefab/Cover", "Prefab/TextButton",
        "Prefab/ExitButton", "Prefab/LoadingIndicator", "Prefab/Effects/Spark", "Prefab/EffectPool",
        "Prefab/PersistentLoader", "Prefab/PersistentCamera", "Prefab/KeepAlive"}) {
    eng::Log::clear();
    auto source = eng::Resources::load<eng::Template>(path);
    // The template is dereferenced next, so a missing one ends the whole test and the remaining
    // paths are not tried.
    ASSERT_TRUE(source) << path;
    eng::ObjectRef made = app.engine().instantiate(*source);
    // Instances stay alive through the loop, so this frame also updates the templates made in
    // earlier rounds.
    app.runFrames(1);
    EXPECT_TRUE(made) << path;
    EXPECT_FALSE(anyError()) << path << ":\n" << errors();
  }
}

TEST(ShippedContent, TheBootScenesLoadWithoutErrors) {
  eng::testing::EngineFixture app;
  for (const char* scene : {"Splash", "LogoAndroid", "cobaltFern", "FirstLoader", "SecondLoader",
                            "Root_Menu", "LanguageLoader"}) {
    eng::Log::clear();
    // No frame runs afterwards: only errors logged during the load itself count.
    EXPECT_TRUE(app.engine().loadSceneNow(scene)) << scene;
    EXPECT_FALSE(anyError()) << scene << ":\n" << errors();
  }
}

TEST(ShippedContent, AtlasesHoldTheSpritesTheComponentsAskFor) {
  eng::testing::EngineFixture app;
  for (const std::string language : {"English", "French", "Korean"}) {
    // The language appears twice in the path: French gives
    // "Wayfarer_TEXT/French/Default/Wayfarer_French".
    auto menu = eng::Resources::load<ui::SpriteAtlas>("Wayfarer_TEXT/" + language +
                                                      "/Default/Wayfarer_" + language);
    ASSERT_TRUE(menu) << language;
    for (const std::string prefix : {"instructions_", "lifesize_", "dualuser_", "customize_"})
      EXPECT_TRUE(menu->find(prefix + language)) << prefix << language;
    EXPECT_TRUE(eng::Resources::load<ui::SpriteAtlas>("Wayfarer_TEXT/" + language +
                                                      "/Default/HotSpots_" + language));
  }
  for (const std::string folder : {"SD", "HD", "SHD"}) {
    auto gui = eng::Resources::load<ui::SpriteAtlas>("GUI/" + folder + "/UI");
    ASSERT_TRUE(gui) << folder;
    for (const char* sprite : {"Circle", "Logo_D", "Logo_m", "StudioName", "Button", "White"})
      EXPECT_TRUE(gui->find(sprite)) << folder << " " << sprite;
    EXPECT_TRUE(eng::Resources::load<ui::BitmapFont>("GUI/" + folder + "/UIFont")) << folder;
    EXPECT_TRUE(eng::Resources::loadTexture("GUI/" + folder + "/Spinner")) << folder;
  }
  // The resolution atlases grow with the screen.
  auto sd = eng::Resources::load<ui::SpriteAtlas>("GUI/SD/UI")->find("Circle");
  auto shd = eng::Resources::load<ui::SpriteAtlas>("GUI/SHD/UI")->find("Circle");
  // Exactly four times, not merely larger: a circle 32 wide in SD must be 128 wide in SHD.
  EXPECT_EQ(shd->width, 4 * sd->width);
}

using eng::testing::fileText;

TEST(ShippedContent, TheLanguageFontsHaveAGlyphForEveryLetterOfTheirWords) {
  eng::testing::EngineFixture app;
  struct Case {
    std::string language, font;
  };
  // French is checked against the English font, so that one font must cover the accented letters
  // too.
  for (const Case& c : {Case{"English", "Wayfarer_TEXT/English/GB/Font/Font"},
                        Case{"French", "Wayfarer_TEXT/English/GB/Font/Font"},
                        Case{"Korean", "Wayfarer_TEXT/Korean/KR/Font/Font"}}) {
    auto font = eng::Resources::load<ui::BitmapFont>(c.font);
    ASSERT_TRUE(font) << c.font;
    for (const auto& entry : fs::recursive_directory_iterator(eng::testing::repositoryContent() /
                                                              "Text" / c.language)) {
      if (entry.path().extension() != ".txt") continue;
      // Decoding first gives one lookup per character: a Korean syllable is three bytes in UTF-8
      // but one code point.
      for (char32_t cp : ui::decodeUtf8(fileText(entry.path()))) {
        // EXPECT lets the loop go on, so one run lists every missing glyph with its file and
        // hexadecimal code point.
        EXPECT_TRUE(font->glyph(cp))
            << entry.path() << " U+" << std::hex << static_cast<unsigned>(cp);
      }
    }
  }
}

}  // namespace
}  // namespace arbook
