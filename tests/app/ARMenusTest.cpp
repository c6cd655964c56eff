// The AR menu, the feature buttons by scene name and the thank-you scene: which scene each button
// leads to after its fade, and which sprites and buttons show.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/ARFeaturesController.h"
#include "app/ARMenuController.h"
#include "app/ThanksController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/StoredSettings.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UISprite.h"
#include "tests/app/ContentTree.h"
#include "tests/support/EngineFixture.h"

namespace arbook {
namespace {

// Gives each test its own content folder with five empty scenes and starts in Hornet; the others
// are the scenes the buttons lead to. The engine is declared after the folder, so it is destroyed
// before the files it reads.
class ARMenusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"Hornet", "1_SelectCharacter", "LifeSize", "ARLoader", "Root_Menu"})
      content.scene(name);
    app = std::make_unique<eng::testing::EngineFixture>(content.path());
    app->engine().loadSceneNow("Hornet");
  }
  // A fader tagged `tag` that takes half a second to cover the screen when played in reverse.
  ui::TweenAlpha& fader(const std::string& tag) {
    eng::SceneObject& cover = app->object("Cover");
    cover.setTag(tag);
    auto& fade = cover.addComponent<ui::TweenAlpha>();
    // Forward goes from covered (1) to clear (0), so covering the screen means playing it in
    // reverse.
    fade.from = 1, fade.to = 0, fade.duration = 0.5f;
    // Disabled, so the fade stands still until a button plays it.
    fade.setEnabled(false);
    fade.setTweenFactor(1);  // uncovered, as after the scene's start
    return fade;
  }
  std::string scene() { return app->engine().activeSceneName(); }

  testing::ContentTree content;
  std::unique_ptr<eng::testing::EngineFixture> app;
};

TEST_F(ARMenusTest, EachButtonLoadsItsSceneOnlyOnceItsFadeHasCoveredTheScreen) {
  struct Case {
    const char* name;
    const char* tag;
    std::function<void(eng::testing::EngineFixture&)> press;
    const char* expected;
  };
  // The tag differs by case as well as by row: the AR menu's fader is tagged in lower case, the
  // thank-you scene's with a capital. The lambdas are generic, so the type of app is dependent and
  // the template keyword is needed before add<...>.
  const Case cases[] = {
      {"battle loader", "fader",
       [](auto& app) { app.template add<ARMenuController>("Menu").OnLoad("BattleLoader"); },
       "1_SelectCharacter"},
      {"life size", "fader",
       [](auto& app) { app.template add<ARMenuController>("Menu").OnLoad("LifeSize"); },
       "LifeSize"},
      {"back", "fader",
       [](auto& app) { app.template add<ARMenuController>("Menu").OnLoadBack("ARLoader"); },
       "ARLoader"},
      {"thanks home", "Fader",
       [](auto& app) { app.template add<ThanksController>("Thanks").OnHome(); }, "Root_Menu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The row before ended in another scene; without going back to Hornet the check made during
    // the fade would fail.
    app->engine().loadSceneNow("Hornet");
    ui::TweenAlpha& fade = fader(c.tag);
    c.press(*app);
    EXPECT_EQ(fade.direction(), ui::Direction::Reverse);
    // 0.45 s is just short of the 0.5 s fade, so the scene must not have changed; the next 0.2 s
    // takes it to 0.65 s, past the end.
    app->runSeconds(0.45);
    EXPECT_EQ(scene(), "Hornet");
    app->runSeconds(0.2);
    app->runFrames(2);  // an asynchronous load completes a frame later
    EXPECT_EQ(scene(), c.expected);
  }
}

TEST_F(ARMenusTest, TheMenuSpritesAreTheDeviceLanguagesWhereTheAtlasHasThem) {
  app->engine().device().language = "French";
  // Stored before the menu exists: the menu's two texts are taken from these settings, not from
  // text files.
  eng::Settings::setString("wait", "Patientez");
  eng::Settings::setString("activity", "En cours");
  auto atlas = std::make_shared<ui::SpriteAtlas>();
  // The set is uneven on purpose for the lookup: instructions exist in both languages and French
  // must win, dualuser is French only, and lifesize and customize have no French sprite, so they
  // fall back to English.
  for (const char* name : {"instructions_French", "instructions_English", "lifesize_English",
                           "dualuser_French", "customize_English"})
    atlas->sprites.push_back({name});
  auto& holder = app->object("Atlas").addComponent<ui::UIAtlas>();
  holder.setAtlas(atlas);
  auto& menu = app->add<ARMenuController>("Menu");
  menu.mainAtlas = &holder;
  ui::UISprite* sprites[4];
  // The sprites and the atlas are wired up after the menu is added and before its first frame,
  // which is when the names are chosen.
  for (int i = 0; i < 4; ++i) sprites[i] = &app->add<ui::UISprite>("Sprite" + std::to_string(i));
  menu.howToSprite = sprites[0], menu.lifesizeSprite = sprites[1];
  menu.dualuserSprite = sprites[2], menu.customizeSprite = sprites[3];
  app->runFrames(1);
  EXPECT_EQ(sprites[0]->spriteName, "instructions_French");
  EXPECT_EQ(sprites[1]->spriteName, "lifesize_English");
  EXPECT_EQ(sprites[2]->spriteName, "dualuser_French");
  EXPECT_EQ(sprites[3]->spriteName, "customize_English");
  EXPECT_EQ(menu.waitText, "Patientez");
  EXPECT_EQ(menu.activityText, "En cours");
}

TEST_F(ARMenusTest, TheFeatureButtonsFollowTheSceneNameFirstMatchWins) {
  using F = ARFeaturesController::Features;
  const struct {
    const char* scene;
    F features;
  } cases[] = {
      {"Ant", {.play = false, .fly = true}},
      {"Ant_IAM", {.play = false, .fly = true}},
      {"AntStickInsect", {.play = false, .fly = true}},
      {"StickInsect_IAM", {.battle = true}},
      {"Centipede", {.vr = true}},
      {"Hornet_IAM", {.vr = true}},
      {"Beetle", {}},
      {"Elephant", {}},  // "ant" only in lower case
  };
  // AntStickInsect contains both Ant and StickInsect; the Ant rule wins, so it gets fly and no
  // battle. Fields a row leaves out keep their defaults, and play is on by default, as the live
  // buttons for StickInsect_IAM show below.
  for (const auto& c : cases)
    EXPECT_EQ(ARFeaturesController::featuresOf(c.scene), c.features) << c.scene;

  content.scene("StickInsect_IAM");
  app->engine().loadSceneNow("StickInsect_IAM");
  auto& buttons = app->object("Buttons");
  eng::SceneObject* each[4];
  const char* names[] = {"Play", "Fly", "Battle", "VR"};
  for (int i = 0; i < 4; ++i) each[i] = &app->object(names[i], &buttons);
  // Kept inactive while the component is added and its four references are filled, so it does not
  // wake with them empty.
  buttons.setActive(false);
  auto& features = buttons.addComponent<ARFeaturesController>();
  features.PlayButton = each[0]->ref(), features.FlyButton = each[1]->ref();
  features.BattleButton = each[2]->ref(), features.VRButton = each[3]->ref();
  // No frame is run after this: the scene name and the buttons' states are already set during
  // activation. For StickInsect_IAM that leaves Play and Battle showing, Fly and VR hidden.
  buttons.setActive(true);
  EXPECT_EQ(features.sceneName, "StickInsect_IAM");
  EXPECT_TRUE(each[0]->activeSelf());
  EXPECT_FALSE(each[1]->activeSelf());
  EXPECT_TRUE(each[2]->activeSelf());
  EXPECT_FALSE(each[3]->activeSelf());
}

}  // namespace
}  // namespace arbook
