// The simpler settings panel: fixed targets, at once or behind a fade, the reset of its own scene,
// what it takes on creation and the words it reads.
#include "app/settingsController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/engine/StoredSettings.h"
#include "platform/ui/TweenAlpha.h"
#include "tests/app/ContentTree.h"
#include "tests/support/EngineFixture.h"

namespace arbook {
namespace {

// Runs the settings panel against small scenes written to a temporary content tree, and checks
// which scene ends up active. SetUp writes the scenes before any engine exists; start() then opens
// an engine on that tree, loads the starting scene, and adds a fader and a panel. The first test
// calls start() for every button, so no case inherits a scene or a running fade from the last. The
// second replaces the starting scene with one whose objects carry the tags the panel looks for.
class SimplePanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"LifeSizeGame", "0_MainMenu", "ARMenu", "MainMenu", "LifeSize"})
      content.scene(name);
  }
  settingsController& start() {
    // Destroys the old engine before the next is built; the assignment alone would construct the
    // new one while the old still lived.
    app.reset();
    app = std::make_unique<eng::testing::EngineFixture>(content.path());
    app->engine().loadSceneNow("LifeSizeGame");
    eng::SceneObject& cover = app->object("Cover");
    cover.setTag("fader");
    auto& fade = cover.addComponent<ui::TweenAlpha>();
    fade.from = 1, fade.to = 0, fade.duration = 0.5f;
    // The fader rests switched off at factor 1, its clear end (alpha 0), so a fade happens only if
    // a handler starts it.
    fade.setEnabled(false);
    fade.setTweenFactor(1);
    return app->add<settingsController>("Panel");
  }
  std::string scene() { return app->engine().activeSceneName(); }

  testing::ContentTree content;
  std::unique_ptr<eng::testing::EngineFixture> app;
};

TEST_F(SimplePanelTest, EachButtonOpensItsFixedSceneAtOnceOrAfterTheFade) {
  const struct {
    const char* handler;
    const char* scene;
    bool faded;
  } cases[] = {
      {"OnHome", "0_MainMenu", false},
      {"OnHomeMain", "0_MainMenu", false},
      {"OnBack", "ARMenu", false},
      {"OnBackARMenu", "ARMenu", false},
      {"OnBackBuild", "MainMenu", false},
      {"OnBackLifeSize", "LifeSize", false},
      {"OnReset", "LifeSizeGame", false},
      {"OnFade", "0_MainMenu", true},
      {"OnFadeBack", "ARMenu", true},
      {"OnFadeBackBuild", "MainMenu", true},
      {"OnFadeBackLifeSize", "LifeSize", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.handler);
    settingsController& panel = start();
    EXPECT_EQ(panel.sceneToReset, "LifeSizeGame");
    eng::GlobalRefContext refs;
    ASSERT_TRUE(eng::Registry::callHandler(panel, c.handler, nlohmann::json::array(), refs));
    if (c.faded) {
      // The fade lasts 0.5 seconds: at 0.45 the old scene must still be active, and the next 0.1
      // carries it past the end to 0.55.
      app->runSeconds(0.45);
      EXPECT_NE(scene(), c.scene);
      app->runSeconds(0.1);
    }
    app->runFrames(2);
    EXPECT_EQ(scene(), c.scene);
    // OnReset reopens LifeSizeGame, so the name alone would match even if nothing had loaded; the
    // missing panel shows the scene was replaced.
    EXPECT_EQ(app->engine().findObjectOfType<settingsController>(), nullptr);  // a new scene
  }
}

TEST_F(SimplePanelTest, ItTakesItsSceneCameraAndImageOnCreationAndReadsItsWordsLater) {
  content.scene(
      "Tagged",
      {{{"name", "UI Camera"}, {"tag", "GUICamera"}, {"components", {{{"class", "Camera"}}}}},
       {{"name", "Panel"}, {"components", {{{"class", "settingsController"}}}}},
       {{"name", "Snapshot"}, {"tag", "snapshot"}}});
  start();
  app->engine().loadSceneNow("Tagged");
  auto* panel = app->engine().findObjectOfType<settingsController>();
  ASSERT_NE(panel, nullptr);
  // Checked before any frame runs, so the scene name, camera and image must all have been taken
  // during the load.
  EXPECT_EQ(panel->sceneToReset, "Tagged");
  EXPECT_TRUE(panel->UICamera_);
  EXPECT_EQ(panel->myImage.get(), app->engine().findPath("Snapshot").get());
  // Stored only after the panel exists, so the words can match only if it reads them later than
  // its creation.
  eng::Settings::setString("email", "E-mail");
  eng::Settings::setString("AndroidPath", "Pictures go to the gallery");
  app->runFrames(1);
  EXPECT_EQ(panel->email, "E-mail");
  EXPECT_EQ(panel->AndroidPath, "Pictures go to the gallery");
}

}  // namespace
}  // namespace arbook
