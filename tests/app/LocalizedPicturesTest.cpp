// The components that put localized pictures on UI textures and switch atlases and fonts, against
// a real folder tree.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AtlasFontSwitchController.h"
#include "app/AtlasSwitchController.h"
#include "app/CoverManager.h"
#include "app/InstructionsLocalizer.h"
#include "app/LoadAtlas.h"
#include "app/LocalizationManager.h"
#include "app/LocalizationManagerScreen.h"
#include "app/NewResolutionSwitchController.h"
#include "app/TextButtonReplacer.h"
#include "app/shared/TextExitButtonReplacer.h"
#include "platform/engine/Log.h"
#include "platform/engine/StoredSettings.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UITexture.h"
#include "tests/app/ContentTree.h"
#include "tests/support/EngineFixture.h"

namespace arbook {
namespace {

using eng::Settings;

// Writes picture, atlas and font files into a content tree and checks which of them a component
// ends up using. The fixture provides the help pictures and starts the engine on the tree. Each
// test adds its own files, sets the device language and the stored country or screen width where
// they matter, and builds an inactive object so that the component's fields are filled before it
// is activated. Activation, in the picture tests mostly followed by one frame, makes the component
// choose. The result is read back from the UI texture, atlas or font, where a picture's name or
// width, a sprite name or a font size tells the files apart.
class LocalizedPicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // These pictures exist for English/Default alone, so the help tests show which picture name
    // was chosen and say nothing about language or country.
    for (const char* name :
         {"FlyLand", "DualMode", "General", "vr", "TapBug", "Screenshot", "HelpMenu"})
      content.picture(std::string("Text/English/Default/Help/") + name + ".png");
    content.scene("Empty");
    app = std::make_unique<eng::testing::EngineFixture>(content.path());
  }
  // A scene object named `name` with a UI texture and a T, in a scene named `scene`.
  template <class T>
  T& onTexture(const std::string& name, const std::string& scene = "Empty") {
    // The scene is written while the engine already runs, so a test can name any scene without
    // preparing it in SetUp.
    content.scene(scene);
    // Loading only on a change keeps the objects of earlier calls alive. The cover test needs two
    // of them in the same scene.
    if (app->engine().activeSceneName() != scene) app->engine().loadSceneNow(scene);
    eng::SceneObject& o = app->object(name);
    // The object is left inactive so the caller can set fields such as folderName first. Nothing
    // is shown until the caller activates it.
    o.setActive(false);
    o.addComponent<ui::UITexture>();
    T& component = o.addComponent<T>();
    return component;
  }
  // An empty string stands for a texture without a picture, which is how the tests check that one
  // was taken away.
  static std::string pictureOn(const eng::Component& c) {
    const auto& t = c.getComponent<ui::UITexture>()->mainTexture();
    return t ? t->name : "";
  }
  // An atlas description with one sprite named `sprite`, and its picture.
  void atlas(const std::string& path, const std::string& sprite) {
    content.picture(path + ".png", 8, 8);
    // The sprite name is pasted between two raw strings: "kr" gives {"sprites": [{"name": "kr",
    // "rect": [0, 0, 4, 4]}]}. It is not escaped, so it must not contain a quote or a backslash.
    content.write(path + ".json",
                  R"({"sprites": [{"name": ")" + sprite + R"(", "rect": [0, 0, 4, 4]}]})");
  }
  void font(const std::string& path, int size) {
    content.picture(path + ".png", 8, 8);
    // Only the size varies between fonts, so it identifies the file that was loaded. The glyph
    // list can stay empty because no text is printed.
    content.write(path + ".json",
                  R"({"size": )" + std::to_string(size) + R"(, "lineHeight": 10, "glyphs": []})");
  }
  // An atlas that resolves to nothing counts as not showing the sprite, so a failed switch fails
  // the expectation instead of dereferencing null.
  static bool shows(const ui::UIAtlas& a, const std::string& sprite) {
    return a.resolved() && a.resolved()->find(sprite);
  }

  // Declared before app because members are destroyed in reverse order: the engine goes first,
  // then the tree it runs on.
  testing::ContentTree content;
  std::unique_ptr<eng::testing::EngineFixture> app;
};

TEST_F(LocalizedPicturesTest, TheHelpPictureFollowsTheSceneNameFirstMatchWins) {
  struct Case {
    std::string scene, picture;
  };
  // Some names could match several rules, which makes the order visible: Centipede gives vr but
  // Centipede_IAM gives TapBug, while Ant_IAM and StickInsect_IAM keep the picture of their plain
  // scene. PlantAnt gives FlyLand, so Ant need not stand at the start of the name.
  const std::vector<Case> cases = {{"Ant", "FlyLand"},
                                   {"Ant_IAM", "FlyLand"},
                                   {"StickInsect", "DualMode"},
                                   {"StickInsect_IAM", "DualMode"},
                                   {"ARLoader", "General"},
                                   {"Centipede", "vr"},
                                   {"Hornet", "vr"},
                                   {"Centipede_IAM", "TapBug"},
                                   {"Hornet_IAM", "TapBug"},
                                   {"Root_Menu", "HelpMenu"},
                                   {"Thanks", "HelpMenu"},
                                   {"Spider", "TapBug"},
                                   {"PlantAnt", "FlyLand"}};
  for (const Case& c : cases) {
    auto& manager = onTexture<LocalizationManager>("HelpMenu", c.scene);
    manager.folderName = "Help";
    manager.sceneObject().setActive(true);
    app->runFrames(1);
    // The three checks follow the steps in order: the scene name that was read, the picture name
    // chosen from it, and the picture that reached the texture. The first to fail shows where it
    // went wrong.
    EXPECT_EQ(manager.sceneName, c.scene);
    EXPECT_EQ(manager.currentHelpText, c.picture) << c.scene;
    EXPECT_EQ(pictureOn(manager), c.picture) << c.scene;
  }
}

TEST_F(LocalizedPicturesTest, TheSnapshotHelpIsAlwaysScreenshotAndAMissingPictureLeavesNone) {
  // In the scene Ant the scene rule would give FlyLand, so Screenshot can only come from this
  // component ignoring the scene name.
  auto& screen = onTexture<LocalizationManagerScreen>("Help", "Ant");
  screen.folderName = "Help";
  screen.sceneObject().setActive(true);
  app->runFrames(1);
  EXPECT_EQ(pictureOn(screen), "Screenshot");

  auto& missing = onTexture<LocalizationManager>("Help", "Spider");
  missing.folderName = "NoSuchFolder";
  // A picture is put on first, so that the empty result below proves it was removed and not merely
  // never set.
  missing.getComponent<ui::UITexture>()->setTexture(
      eng::Resources::loadTexture("Text/English/Default/Help/vr"));
  missing.sceneObject().setActive(true);
  app->runFrames(1);
  EXPECT_EQ(pictureOn(missing), "");
}

TEST_F(LocalizedPicturesTest, InstructionsUseTheCountryOrEnglishAndOtherwiseKeepTheirPicture) {
  // The files for this step share the name Scan, so their widths tell them apart: 3 for Korean/KR,
  // 5 for the English default. A 7 would mean that the Korean default had been used.
  content.picture("Text/Instructions/Korean/KR/Scan.png", 3);
  content.picture("Text/Instructions/English/Default/Scan.png", 5);
  content.picture("Text/Instructions/Korean/Default/Scan.png", 7);  // not a step of the scheme
  content.picture("Text/English/Default/Help/Old.png", 9);
  app->engine().device().language = "Korean";
  struct Case {
    std::string country;  // "" for none stored: GB is used
    int width;
  };
  // Country FR has no Korean folder here, so it ends at the English default with width 5, the same
  // as a missing country that becomes GB.
  for (const Case& c : {Case{"KR", 3}, Case{"", 5}, Case{"FR", 5}}) {
    // The key is deleted instead of stored as an empty string, so the component meets a setting
    // that does not exist.
    if (c.country.empty())
      Settings::deleteKey("CountryCode");
    else
      Settings::setString("CountryCode", c.country);
    auto& localizer = onTexture<InstructionsLocalizer>("Scan");
    localizer.sceneObject().setActive(true);
    // The country is already known right after activation, while the picture is checked only after
    // a frame.
    EXPECT_EQ(localizer.currentCountry, c.country.empty() ? "GB" : c.country);
    app->runFrames(1);
    // This has to be an ASSERT because the next line dereferences the texture.
    ASSERT_TRUE(localizer.container->mainTexture());
    EXPECT_EQ(localizer.container->mainTexture()->width, c.width) << c.country;
  }
  // No instruction picture is called Unknown. Unlike the help and button components, this one must
  // then leave the picture it had, so the texture itself is compared and not just its name.
  auto& keeps = onTexture<InstructionsLocalizer>("Unknown");
  auto old = eng::Resources::loadTexture("Text/English/Default/Help/Old");
  keeps.getComponent<ui::UITexture>()->setTexture(old);
  keeps.sceneObject().setActive(true);
  app->runFrames(1);
  EXPECT_EQ(keeps.container->mainTexture(), old);
}

TEST_F(LocalizedPicturesTest, ButtonPicturesAreNamedLikeTheirObjectAndExitDropsSaveAnd) {
  content.picture("Text/English/Default/Buttons/Play.png");
  content.picture("Text/English/Default/Buttons/Exit.png", 2);
  content.picture("Text/English/Default/Buttons/SaveAndExit.png", 6);
  auto& play = onTexture<TextButtonReplacer>("Play");
  play.Folder = "Buttons";
  play.sceneObject().setActive(true);
  auto& none = onTexture<TextButtonReplacer>("Nothing");
  none.Folder = "Buttons";
  // Starts with the Play picture, so an empty result shows that the failed lookup cleared it.
  none.getComponent<ui::UITexture>()->setTexture(
      eng::Resources::loadTexture("Text/English/Default/Buttons/Play"));
  none.sceneObject().setActive(true);
  app->runFrames(1);
  EXPECT_EQ(pictureOn(play), "Play");
  EXPECT_EQ(pictureOn(none), "");  // nothing found: no picture

  auto& exit = onTexture<TextExitButtonReplacer>("SaveAndExit");
  exit.Folder = "Buttons";
  exit.sceneObject().setActive(true);
  // SetTexture takes effect during the call: no frame runs between it and the check. With false
  // the name SaveAndExit is shortened to Exit, with true it is used whole.
  exit.SetTexture(false);
  EXPECT_EQ(pictureOn(exit), "Exit");
  EXPECT_FALSE(exit.isSaveButton);
  exit.SetTexture(true);
  EXPECT_EQ(pictureOn(exit), "SaveAndExit");
  EXPECT_TRUE(exit.isSaveButton);
  // Each "SaveAnd" is dropped, not just the first one, which would leave "SaveAndExit".
  EXPECT_EQ(TextExitButtonReplacer::pictureName("SaveAndSaveAndExit", false), "Exit");
}

TEST_F(LocalizedPicturesTest, CoversEndAtTheLanguageDefaultCover) {
  // Ant has a cover in French/FR and is found there. Spider has one only under English, so it must
  // take the French default Cover; showing "Spider" would mean that English had been searched.
  content.picture("Covers/French/Default/Cover.png", 4);
  content.picture("Covers/French/FR/Ant.png", 6);
  content.picture("Covers/English/Default/Spider.png", 8);
  app->engine().device().language = "French";
  Settings::setString("CountryCode", "FR");
  auto& ant = onTexture<CoverManager>("Ant");
  auto& spider = onTexture<CoverManager>("Spider");
  for (CoverManager* c : {&ant, &spider}) {
    c->folderName = "Covers";
    c->sceneObject().setActive(true);
  }
  app->runFrames(1);
  EXPECT_EQ(pictureOn(ant), "Ant");
  EXPECT_EQ(pictureOn(spider), "Cover");  // no English step for covers
}

TEST_F(LocalizedPicturesTest, AtlasesSwitchByLanguageAndCountryOrAreCleared) {
  atlas("Wayfarer_TEXT/Korean/KR/Wayfarer_Korean", "kr");
  atlas("Wayfarer_TEXT/Korean/Default/Wayfarer_Korean", "korean");
  atlas("Wayfarer_TEXT/English/Default/Wayfarer_English", "english");
  // The hot spot atlas exists only in the English default folder, so every case below has to fall
  // back to it, whatever the main atlas finds.
  atlas("Wayfarer_TEXT/English/Default/HotSpots_English", "hotspots");
  struct Case {
    std::string language, country, sprite, path;
  };
  // KR has its own folder, no country leads to the Korean default, and French has no atlas at all
  // and leads to English. A country made of dots and slashes gives the same atlas as no country.
  const std::vector<Case> cases = {
      {"Korean", "KR", "kr", "Wayfarer_TEXT/Korean/KR/Wayfarer_Korean"},
      {"Korean", "", "korean", "Wayfarer_TEXT/Korean/Default/Wayfarer_Korean"},
      {"French", "FR", "english", "Wayfarer_TEXT/English/Default/Wayfarer_English"},
      {"Korean", "../../../..", "korean", "Wayfarer_TEXT/Korean/Default/Wayfarer_Korean"},
  };
  for (const Case& c : cases) {
    app->engine().device().language = c.language;
    if (c.country.empty())
      Settings::deleteKey("CountryCode");
    else
      Settings::setString("CountryCode", c.country);
    eng::SceneObject& o = app->object("Switch");
    auto& reference = app->add<ui::UIAtlas>("Reference");
    auto& hotSpots = app->add<ui::UIAtlas>("HotSpotReference");
    // Deactivated before the component is added, so both references are set by the time activation
    // makes it switch.
    o.setActive(false);
    auto& atlasSwitch = o.addComponent<AtlasSwitchController>();
    atlasSwitch.ReferenceAtlas = &reference;
    atlasSwitch.HotSpotReferenceAtlas = &hotSpots;
    o.setActive(true);
    // The country is kept exactly as stored, even the dotted one; only the atlas path chosen from
    // it falls back.
    EXPECT_EQ(atlasSwitch.CurrentCountry, c.country);
    EXPECT_TRUE(shows(reference, c.sprite)) << c.language << " " << c.country;
    EXPECT_EQ(atlasSwitch.ReplacementAtlas, c.path);
    EXPECT_TRUE(shows(hotSpots, "hotspots"));
  }
  // No atlas of that name anywhere: the replacement is cleared.
  eng::SceneObject& o = app->object("Switch");
  auto& reference = app->add<ui::UIAtlas>("Reference");
  // The reference starts with a working replacement, so hasReplacement() being false afterwards
  // shows that the failed lookup removed it.
  reference.setReplacement(
      eng::Resources::load<ui::SpriteAtlas>("Wayfarer_TEXT/English/Default/HotSpots_English"));
  o.setActive(false);
  auto& atlasSwitch = o.addComponent<AtlasSwitchController>();
  atlasSwitch.ReferenceAtlas = &reference;
  atlasSwitch.AtlasName = "Missing";
  o.setActive(true);
  EXPECT_FALSE(reference.hasReplacement());
  EXPECT_EQ(atlasSwitch.ReplacementAtlas, "");
}

TEST_F(LocalizedPicturesTest, AFontMissingForLanguageAndCountryFallsBackToTheEnglishGBFont) {
  // Traced for Korean: KR finds its own font of size 30. US and no country have no folder of their
  // own and go straight to English/GB with size 20. A size of 40 would mean that the Korean
  // default had been consulted.
  font("Wayfarer_TEXT/Korean/KR/Font/Font", 30);
  font("Wayfarer_TEXT/English/GB/Font/Font", 20);
  font("Wayfarer_TEXT/Korean/Default/Font/Font", 40);  // not a step of the font scheme
  app->engine().device().language = "Korean";
  for (const std::string country : {"KR", "US", ""}) {
    if (country.empty())
      Settings::deleteKey("CountryCode");
    else
      Settings::setString("CountryCode", country);
    auto& reference = app->add<ui::UIFont>("Reference");
    eng::SceneObject& o = app->object("FontSwitch");
    o.setActive(false);
    auto& fontSwitch = o.addComponent<AtlasFontSwitchController>();
    // Despite its name, this field takes a font here, not an atlas.
    fontSwitch.ReferenceAtlas = &reference;
    o.setActive(true);
    ASSERT_TRUE(reference.resolved()) << country;
    EXPECT_EQ(reference.resolved()->size, country == "KR" ? 30 : 20) << country;
  }
}

TEST_F(LocalizedPicturesTest, TheScreenWidthPicksTheResolutionPairWithItsLogLine) {
  for (const char* folder : {"SD", "HD", "SHD"}) {
    atlas(std::string("GUI/") + folder + "/UI", folder);
    // The condition holds for "SD" alone, since the second letter of "SHD" is H: SD gets 16, HD
    // and SHD get 24. The test checks only that a font resolved, not its size.
    font(std::string("GUI/") + folder + "/UIFont", folder[0] == 'S' && folder[1] == 'D' ? 16 : 24);
  }
  struct Case {
    int width;
    std::string sprite, message;
  };
  // The widths sit on both sides of each limit, and the limits are inclusive: 480 is still SD and
  // 481 is HD, 1136 is HD and 1137 is SHD. Past 2048 the pair stays SHD and only the message
  // changes.
  const std::vector<Case> cases = {
      {320, "SD", "Setting texture to SD"},
      {480, "SD", "Setting texture to SD"},
      {481, "HD", "Setting texture to HD"},
      {1136, "HD", "Setting texture to HD"},
      {1137, "SHD", "Setting texture to SHD"},
      {2048, "SHD", "Setting texture to SHD"},
      {2049, "SHD", "Over SHDResolutionCutOff... Setting texture to SHD!"},
  };
  for (const Case& c : cases) {
    app->engine().screen().width = c.width;
    // A fixed height of 600 exceeds the widths 320 and 480. They still give SD, so the width
    // decides and not the longer side.
    app->engine().screen().height = 600;
    auto& reference = app->add<ui::UIAtlas>("Reference");
    auto& referenceFont = app->add<ui::UIFont>("ReferenceFont");
    auto& widthLabel = app->add<ui::UILabel>("Width");
    eng::SceneObject& o = app->object("Resolution");
    o.setActive(false);
    auto& resolution = o.addComponent<NewResolutionSwitchController>();
    resolution.ReferenceAtlas = &reference;
    resolution.ReferenceFont = &referenceFont;
    resolution.screenWidthLabel = &widthLabel;
    // The names are equal for all three sizes, so only the folder can make the difference, and the
    // sprite inside is named after its folder.
    resolution.SDAtlasName = resolution.HDAtlasName = resolution.SHDAtlasName = "UI";
    resolution.SDFontName = resolution.HDFontName = resolution.SHDFontName = "UIFont";
    // Cleared before activation so that the last line read below belongs to this case. The
    // component must log nothing after its message.
    eng::Log::clear();
    o.setActive(true);
    EXPECT_TRUE(shows(reference, c.sprite)) << c.width;
    ASSERT_FALSE(eng::Log::lines().empty());
    EXPECT_EQ(eng::Log::lines().back().text, c.message) << c.width;
    EXPECT_EQ(widthLabel.text, std::to_string(c.width));
    ASSERT_TRUE(referenceFont.resolved());
  }
}

TEST_F(LocalizedPicturesTest, TheResolutionSwitchIsSkippedInTheAuthoringBuild) {
  // Resetting first destroys the old engine before the new one is built; assignment alone would
  // have both alive for a moment.
  app.reset();
  app = std::make_unique<eng::testing::EngineFixture>(content.path(), eng::Json{{"editor", true}});
  auto& reference = app->add<ui::UIAtlas>("Reference");
  eng::SceneObject& o = app->object("Resolution");
  o.setActive(false);
  auto& resolution = o.addComponent<NewResolutionSwitchController>();
  resolution.ReferenceAtlas = &reference;
  eng::Log::clear();
  o.setActive(true);
  // Each message of the width test contains this text, so one search rules them all out.
  EXPECT_FALSE(eng::Log::contains("Setting texture"));
  EXPECT_FALSE(reference.hasReplacement());
}

TEST_F(LocalizedPicturesTest, LoadAtlasTakesTheAtlasOfTheHDOrSDTemplate) {
  atlas("GUI/HD/UI", "hd");
  atlas("GUI/SD/UI", "sd");
  // The atlas sits on a child of the template, not on its root, so the loader has to search the
  // children to find it.
  for (const char* size : {"HD", "SD"})
    content.write(std::string("Prefab/Atlas/") + size + ".json",
                  R"({"name": "Atlas", "children": [{"name": "Holder", "components": [)"
                  R"({"class": "UIAtlas", "fields": {"atlasPath": "GUI/)" +
                      std::string(size) + R"(/UI"}}]}]})");
  for (bool hd : {true, false}) {
    auto& reference = app->add<ui::UIAtlas>("Reference");
    eng::SceneObject& o = app->object("Loader");
    o.setActive(false);
    auto& loader = o.addComponent<LoadAtlas>();
    loader.referenceAtlas = &reference;
    loader.hdAtlas = "Prefab/Atlas/HD";
    loader.sdAtlas = "Prefab/Atlas/SD";
    loader.loadHD = hd;
    o.setActive(true);
    EXPECT_TRUE(shows(reference, hd ? "hd" : "sd"));
  }
  eng::SceneObject& o = app->object("Loader");
  o.setActive(false);
  // The templates above lie under Prefab/Atlas, so the bare default path matches none of them, and
  // the loader reports that in the log.
  o.addComponent<LoadAtlas>();  // the default "HD" template is not there
  o.setActive(true);
  EXPECT_TRUE(app->logged("LoadAtlas: no atlas template \"HD\""));
}

}  // namespace
}  // namespace arbook
