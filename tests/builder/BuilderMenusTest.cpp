// The shipped slot menus and start screen: the slots a reader sees, what choosing one writes and
// opens, and the customisation main menu's localized sprites.
#include <gtest/gtest.h>

#include "builder/BuilderLoad.h"
#include "builder/BuilderMenu.h"
#include "builder/MainMenuCustomizationController.h"
#include "platform/engine/StoredSettings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "tests/support/EngineFixture.h"

namespace arbook {
namespace {

using eng::Settings;

// Every test gets a fresh engine, and the slot helpers look the buttons up anew on each call, so
// they keep working after another scene is loaded.
struct BuilderMenus : ::testing::Test {
  eng::testing::EngineFixture fx;

  ui::UIButton& slot(int number) {
    eng::SceneObject* o =
        fx.engine().findPath("UI Root/Slots/RobotSave" + std::to_string(number)).get();
    EXPECT_NE(o, nullptr);
    return *o->getComponent<ui::UIButton>();
  }
  std::string label(int number) {
    return slot(number).sceneObject().getComponentInChildren<ui::UILabel>()->text;
  }
  // Calls the click handler directly, with no pointer input and no look at whether the button is
  // enabled.
  void choose(int number) {
    ui::UIButton& button = slot(number);
    button.OnClick();
  }
};

TEST_F(BuilderMenus, TenSlotsLabelledFromTheirNamesAndDimmedWithoutASave) {
  // Only slot 3 holds a save, so the other nine show the empty state in both menus.
  Settings::setString("RobotSave3", R"([{"prefab":"Robot02","isPrefab":true}])");
  for (const char* scene : {"BuilderMenu", "RobotControlMenu"}) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(fx.engine().loadSceneNow(scene));
    fx.runFrames(1);
    const bool building = std::string(scene) == "BuilderMenu";
    // Loading either menu stores the mode: 1 for building, 0 for control.
    EXPECT_EQ(Settings::getInt("isBuilderEnabled"), building ? 1 : 0);
    EXPECT_FALSE(fx.engine().findPath("UI Root/Slots/RobotSave11"));
    // The label is a zero put before the number with no padding to a width, so the tenth slot
    // reads "010" and not "10".
    const std::vector<std::string> labels = {"01", "02", "03", "04", "05",
                                             "06", "07", "08", "09", "010"};
    for (int i = 1; i <= 10; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(label(i), labels[i - 1]);
      const bool saved = i == 3;
      EXPECT_EQ(slot(i).defaultColor.a, saved ? 1.0f : 0.3f);
      // An empty slot can be chosen only when building, where it gets a new robot. Slot 4, for
      // example, is dimmed to 0.3 in both menus but enabled in BuilderMenu alone; slot 3 is
      // enabled in both.
      EXPECT_EQ(slot(i).isEnabled(), saved || building);
    }
  }
}

TEST_F(BuilderMenus, AnEmptySlotInBuildingModeGetsANewRobotThenTheBuildingSceneOpens) {
  ASSERT_TRUE(fx.engine().loadSceneNow("BuilderMenu"));
  fx.runFrames(1);
  choose(2);
  EXPECT_EQ(Settings::getString("RobotToLoad"), "RobotSave2");
  // The write is checked before any further frame runs: the slot has to be filled by the click
  // itself, ahead of the scene change.
  EXPECT_EQ(Settings::getString("RobotSave2"), R"([{"prefab":"Robot01","isPrefab":true}])");
  // At 1.4 seconds the menu must still be open; the next run brings the total to 3.9, by which
  // time the wait and the fade are over.
  fx.runSeconds(1.4);
  EXPECT_EQ(fx.engine().activeSceneName(), "BuilderMenu");
  fx.runSeconds(2.5);  // the wait, then the fade
  EXPECT_EQ(fx.engine().activeSceneName(), "RobotBuilder");
}

TEST_F(BuilderMenus, FromTheRobotControlMenuASavedSlotOpensRobotControlAndNothingIsWritten) {
  const std::string saved = R"([{"prefab":"Robot02","isPrefab":true}])";
  Settings::setString("RobotSave5", saved);
  ASSERT_TRUE(fx.engine().loadSceneNow("RobotControlMenu"));
  fx.runFrames(1);
  choose(5);
  fx.runSeconds(4);
  EXPECT_EQ(fx.engine().activeSceneName(), "RobotControl");
  // The save must come through unchanged, and the neighbouring slot must not have been created,
  // which would show a slot number off by one.
  EXPECT_EQ(Settings::getString("RobotSave5"), saved);
  EXPECT_FALSE(Settings::hasKey("RobotSave4"));
}

TEST_F(BuilderMenus, TheStartScreenStartsAfreshFromTheTaggedLayoutOrOpensTheSave) {
  Settings::setString("RobotToLoad", "GallerySave1");
  eng::SceneObject& screen = fx.object("Start");
  screen.setActive(false);
  auto& load = screen.addComponent<BuilderLoad>();
  // This is a key whose value is the name of the slot, not the slot itself: "RobotToLoad" leads to
  // "GallerySave1", and the robot is stored under that second key.
  load.ppSaveToLoad = "RobotToLoad";
  load.levelToLoad = "RobotBuilder";
  auto& fromSave = fx.object("LoadSaved").addComponent<ui::UIButton>();
  load.loadFromSave = &fromSave;
  screen.setActive(true);
  EXPECT_FALSE(fromSave.isEnabled()) << "nothing saved in the slot yet";

  eng::SceneObject& base = fx.object("Base");
  // The tag is the only place where this test names the layout, so finding "Robot02" in the saved
  // text shows that it was taken from the clicked button's object.
  base.setTag("Robot02");
  auto& choice = base.addComponent<ui::UIButton>();
  choice.onClick.add([&] { load.ChooseBaseGallery(); });
  choice.OnClick();
  EXPECT_EQ(Settings::getString("GallerySave1"), R"([{"prefab":"Robot02","isPrefab":true}])");
  fx.runSeconds(4);
  EXPECT_EQ(fx.engine().activeSceneName(), "RobotBuilder");
}

TEST_F(BuilderMenus, TheBuildSpriteIsInTheDeviceLanguageOrElseEnglish) {
  struct Case {
    const char* language;
    const char* sprite;
  };
  // French has a sprite of its own; Korean stands for a language without one and must fall back to
  // the English name.
  for (const Case& c : {Case{"French", "customize_French"}, Case{"Korean", "customize_English"}}) {
    SCOPED_TRACE(c.language);
    // The language is set before the menu is activated, so that the controller finds it when it
    // picks the sprite.
    fx.engine().device().language = c.language;
    eng::SceneObject& menu = fx.object("Menu");
    menu.setActive(false);
    auto& atlas = menu.addComponent<ui::UIAtlas>();
    atlas.atlasPath = "Wayfarer_TEXT/French/Default/Wayfarer_French";
    auto& build = fx.object("Build", &menu).addComponent<ui::UISprite>();
    auto& controller = menu.addComponent<MainMenuCustomizationController>();
    controller.mainAtlas = &atlas;
    controller.buildSprite = &build;
    menu.setActive(true);
    fx.runFrames(1);
    EXPECT_EQ(build.spriteName, c.sprite);
    // Removes the menu together with its Build child and runs a frame, so the next language starts
    // with a newly made controller and sprite.
    eng::destroy(menu.ref());
    fx.runFrames(1);
  }
}

}  // namespace
}  // namespace arbook
