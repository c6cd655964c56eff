// The main menu: the instructions found in three passes and opened as a PDF, the free sample behind
// the demo alert, the store page, and the AR root switched off while the menu is shown.
#include "app/MainMenuController.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dialogs/DialogSystem.h"
#include "platform/docviewer/DocumentViewer.h"
#include "platform/docviewer/ScriptedDocumentViewer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/StoredSettings.h"
#include "platform/web/WebRequest.h"
#include "tests/app/ContentTree.h"
#include "tests/support/EngineFixture.h"
#include "tests/web/WebFixture.h"

namespace arbook {
namespace {

namespace fs = std::filesystem;

using eng::testing::fileText;

// Drives the main menu up to the point where it hands something over: a PDF or a store address to
// the scripted viewer, or control to the next scene. The content tree is written first, start()
// runs an engine on it, and menu() adds the controller and waits until its search for packaged
// instructions has ended. Downloads need both time to finish and frames to deliver their answers,
// so tests call settle() before they look at the viewer or the data folder.
class MainMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    content.write("Text/English/Default/ok.txt", "OK");
    content.write("Text/French/Default/ok.txt", "D'accord");
    content.write("Text/English/Default/bookpage.txt", "No book? Open the free sample.");
    content.write("Text/English/Default/importtriggers.txt", "Point the camera.");
    content.scene("Root_Menu");
    content.scene("Elsewhere");
    content.scene("ARCameraScene");
  }
  void start(nlohmann::json config = nlohmann::json::object()) {
    // The old engine has to be gone before the next one is built, since a test may call start()
    // repeatedly.
    app.reset();
    app = std::make_unique<eng::testing::EngineFixture>(content.path(), std::move(config));
    app->engine().loadSceneNow("Root_Menu");
  }
  // The menu on a fresh object of the scene, first activated.
  MainMenuController& menu(const std::string& instructionsPath = "") {
    auto& m = app->add<MainMenuController>("Menu");
    m.SceneToLoad = "ARCameraScene";
    m.instructionsPath = instructionsPath;
    // This is the address that remains when no pass finds a packaged file; a successful pass
    // replaces it.
    m.localizedInstructions = instructionsPath;
    app->runFrames(1);
    settle();  // the passes over the packaged files, one after the other
    return m;
  }
  // Lets every request started so far, and those their answers start, finish and be delivered.
  void settle() {
    // A frame can deliver one answer and start the next request, so the three passes need several
    // rounds. Six leave room for the download that follows a button.
    for (int i = 0; i < 6; ++i) {
      eng::testweb::letRequestsFinish(app->engine());
      app->runFrames(1);
    }
  }
  eng::ScriptedDocumentViewer& viewer() { return *eng::DocumentViewer::scripted(); }
  fs::path data(const std::string& name) {
    // Paths compare by their text, so both sides need the same absolute form without dot segments.
    return fs::absolute(app->engine().dataDir() / name).lexically_normal();
  }

  testing::ContentTree content;
  std::unique_ptr<eng::testing::EngineFixture> app;
};

TEST_F(MainMenuTest, TheInstructionsAreTheMostSpecificPackagedFile) {
  struct Case {
    const char* language;
    const char* country;
    std::vector<std::string> packaged;
    std::string expected;  // relative to the packaged assets
  };
  // The search goes from country to language default to English default. French/CA has no folder
  // of its own and stops at French/Default; Korean has neither and ends in English, passing over
  // the French file.
  const Case cases[] = {
      {"French", "CA", {"French/Default", "English/Default"}, "French/Default"},
      {"French", "FR", {"French/FR", "French/Default", "English/Default"}, "French/FR"},
      {"Korean", "KR", {"French/Default", "English/Default"}, "English/Default"},
      {"English", "", {"English/Default"}, "English/Default"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + "/" + c.country);
    // Each case gets its own tree, because files of an earlier case would otherwise still be
    // found.
    testing::ContentTree own;
    app.reset();
    own.scene("Root_Menu");
    own.write("Text/English/Default/ok.txt", "OK");
    for (const std::string& folder : c.packaged)
      own.write("StreamingAssets/" + folder + "/InstructionsAndroid.pdf", "%PDF-1.4 " + folder);
    app = std::make_unique<eng::testing::EngineFixture>(own.path());
    app->engine().device().language = c.language;
    eng::Settings::setString("CountryCode", c.country);
    app->engine().loadSceneNow("Root_Menu");
    // The given address leads nowhere, so a correct address afterwards can only come from the
    // search.
    MainMenuController& m = menu("jar:file://nowhere.pdf");
    EXPECT_EQ(m.platform, "Android");
    EXPECT_EQ(m.localizedInstructions,
              eng::WebRequest::packagedAssetUrl(c.expected + "/InstructionsAndroid.pdf"));

    m.OnInstructions();
    // 0.45 seconds lie before the half-second delay and 0.55 after it, which brackets the moment
    // of opening.
    app->runSeconds(0.45);
    EXPECT_TRUE(viewer().opened().empty()) << "opened before its half second";
    app->runSeconds(0.1);
    settle();
    ASSERT_EQ(viewer().opened(), std::vector<fs::path>{data("Instructions.pdf")});
    // Each packaged file contains its folder name, so the copy in the data folder shows which one
    // was fetched.
    EXPECT_EQ(fileText(data("Instructions.pdf")), "%PDF-1.4 " + c.expected);
    app.reset();
  }
}

TEST_F(MainMenuTest, WithoutAnyPackagedInstructionsTheAddressStaysAndOpeningPrintsTheError) {
  start();
  // With nothing packaged all three passes fail and this address stays. Opening then requests it,
  // fails too, and must leave neither an opened document nor a file behind.
  MainMenuController& m = menu(eng::WebRequest::packagedAssetUrl("Missing.pdf"));
  EXPECT_EQ(m.localizedInstructions, eng::WebRequest::packagedAssetUrl("Missing.pdf"));
  EXPECT_TRUE(app->logged("InstructionsAndroid.pdf"));  // the third pass's error
  m.OnInstructions();
  app->runSeconds(0.6);
  settle();
  EXPECT_TRUE(viewer().opened().empty());
  EXPECT_TRUE(app->logged("Missing.pdf"));
  EXPECT_FALSE(fs::exists(data("Instructions.pdf")));
}

TEST_F(MainMenuTest, TheDemoAlertsButtonCarriesATrailingSpaceAndOnlyItOpensTheFreeSample) {
  // The sample is really there, so nothing opening after the plain "OK" is due to the button text
  // and not to a missing file.
  content.write("StreamingAssets/FreeSample.pdf", "%PDF-1.4 sample");
  start();
  menu();
  auto& dialogs = eng::NativeDialogs::system();
  // Another alert's plain "OK" is not the demo's.
  eng::NativeDialogs::showAlert("Attention", "Leave?", "OK", "Cancel");
  dialogs.pressButton("OK");
  settle();
  EXPECT_TRUE(viewer().opened().empty());

  MainMenuController* m = app->engine().findObjectOfType<MainMenuController>();
  m->OnDemo();
  // The alert pointer is dereferenced below, so a missing alert has to end the test here.
  ASSERT_NE(dialogs.alertOnScreen(), nullptr);
  EXPECT_EQ(dialogs.alertOnScreen()->title, "");
  EXPECT_EQ(dialogs.alertOnScreen()->message, "No book? Open the free sample.");
  // The label is the localized "OK" with a space added. Button presses are told apart by their
  // text, so this space separates the demo alert from others.
  EXPECT_EQ(dialogs.alertOnScreen()->buttons, std::vector<std::string>{"OK "});
  dialogs.pressButton("OK ");
  settle();
  EXPECT_EQ(viewer().opened(), std::vector<fs::path>{data("FreeSample.pdf")});
  EXPECT_EQ(fileText(data("FreeSample.pdf")), "%PDF-1.4 sample");

  // A disabled menu no longer listens.
  m->setEnabled(false);
  // The method still runs when called directly; what must be missing is the reaction to the
  // button, so the count stays at the one document opened before.
  m->OnDemo();
  dialogs.pressButton("OK ");
  settle();
  EXPECT_EQ(viewer().opened().size(), 1u);
}

TEST_F(MainMenuTest, TheStorePageIsTheConfiguredPackageAndABadIdentifierOpensNothing) {
  start({{"storePackageId", "com.example.insects"}});
  menu().OnOtherApps();
  EXPECT_EQ(viewer().addresses(),
            std::vector<std::string>{"market://details?id=com.example.insects"});

  // An empty name, a space, slashes and the characters & and = are each refused before an address
  // is built. Every identifier needs a new start() because it is part of the engine's
  // configuration.
  for (const char* bad : {"", "com.example insects", "com/../x", "a&b=c"}) {
    start({{"storePackageId", bad}});
    menu().OnOtherApps();
    EXPECT_TRUE(viewer().addresses().empty()) << bad;
    EXPECT_TRUE(app->logged("is not a package name")) << bad;
  }
}

TEST_F(MainMenuTest, TheARRootIsOffInTheMenuAndOnAgainWhenTheFadeLeavesForTheCamera) {
  start();
  eng::SceneObject& root = app->object("ARCamera");
  root.dontDestroyOnLoad();  // as the app's AR camera root does, so it outlives the menu
  eng::SceneObject& session = app->object("AR Session", &root);
  eng::SceneObject& cameraHolder = app->object("AR Camera", &root);
  eng::SceneObject& cover = app->object("Fader");
  // The menu gets no reference to the cover through its fields, so the tag belongs to the setup.
  cover.setTag("Fader");
  auto& fade = cover.addComponent<ui::TweenAlpha>();
  // The tween runs from covered to clear in half a second; at factor 1 it stands at its clear end.
  fade.from = 1, fade.to = 0, fade.duration = 0.5f;
  fade.setEnabled(false);
  fade.setTweenFactor(1);  // uncovered, as after the scene's start
  eng::SceneObject& demo = app->object("Demo");
  demo.setActive(false);
  eng::SceneObject& holder = app->object("Menu");
  holder.setActive(false);
  auto& m = holder.addComponent<MainMenuController>();
  m.SceneToLoad = "ARCameraScene";
  m.DemoButtonAndroid = demo.ref();
  holder.setActive(true);
  EXPECT_TRUE(demo.activeSelf());
  app->runFrames(1);
  // Only the two children are switched off. The root itself stays active.
  EXPECT_FALSE(session.activeSelf());
  EXPECT_FALSE(cameraHolder.activeSelf());
  EXPECT_TRUE(root.activeSelf());

  m.OnLoadScene();
  // After 0.4 seconds the fade is still running, so the menu and the switched-off AR objects must
  // be unchanged. At 0.6 seconds it is over and they are on again, before the camera scene is
  // checked.
  app->runSeconds(0.4);
  EXPECT_EQ(app->engine().activeSceneName(), "Root_Menu");
  EXPECT_FALSE(session.activeSelf());
  app->runSeconds(0.2);
  EXPECT_TRUE(session.activeSelf());
  EXPECT_TRUE(cameraHolder.activeSelf());
  app->runFrames(2);
  EXPECT_EQ(app->engine().activeSceneName(), "ARCameraScene");
}

TEST_F(MainMenuTest, OutsideTheMenuSceneThePlatformStaysEmptyAndTheDemoButtonOff) {
  start();
  app->engine().loadSceneNow("Elsewhere");
  eng::SceneObject& demo = app->object("Demo");
  demo.setActive(false);
  eng::SceneObject& holder = app->object("Menu");
  holder.setActive(false);
  auto& m = holder.addComponent<MainMenuController>();
  m.DemoButtonAndroid = demo.ref();
  holder.setActive(true);
  // In Root_Menu the same setup gives "Android" and an active demo button; here activation must
  // change neither.
  EXPECT_EQ(m.platform, "");
  EXPECT_FALSE(demo.activeSelf());
}

}  // namespace
}  // namespace arbook
