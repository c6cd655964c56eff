// The back key's and the quit key's confirmation alerts with their guards, the one-time AR
// warning and the two permission steps of the boot chain.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AndroidBackButtonController.h"
#include "app/AndroidQuitController.h"
#include "app/AndroidRepositioning.h"
#include "app/AndroidWarning.h"
#include "app/CameraPermission.h"
#include "app/PhotoPermission.h"
#include "platform/dialogs/DialogSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/StoredSettings.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/permissions/Permission.h"
#include "platform/permissions/ScriptedPermissions.h"
#include "platform/ui/TweenAlpha.h"
#include "tests/app/ContentTree.h"
#include "tests/support/EngineFixture.h"

namespace arbook {
namespace {

using eng::Settings;

// Writes the alert texts for English only and leaves the device's language and country alone, so
// the tests rely on the fixture starting out in English. The engine is built last in SetUp and,
// being declared after the folder, is destroyed before it.
class BackKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& [word, text] :
         std::vector<std::pair<std::string, std::string>>{{"attention", "Attention"},
                                                          {"attentionmessage", "Back to the menu?"},
                                                          {"ok", "OK"},
                                                          {"cancel", "Cancel"},
                                                          {"wait", "Wait"},
                                                          {"quit", "Quit"},
                                                          {"quitmessage", "Quit the app?"},
                                                          {"arwarning", "AR"},
                                                          {"arwarningmessage", "Look around you."},
                                                          {"dismiss", "Dismiss"}})
      content.write("Text/English/Default/" + word + ".txt", text);
    for (const char* name : {"Hornet", "Root_Menu", "Next"}) content.scene(name);
    app = std::make_unique<eng::testing::EngineFixture>(content.path());
    app->engine().loadSceneNow("Hornet");
  }
  eng::DialogSystem& dialogs() { return eng::NativeDialogs::system(); }
  // Counts log lines, so the number only grows during a test: closing an alert does not lower it,
  // and a second alert is visible as 2 even if the first is still open.
  std::size_t alertsShown() { return app->loggedCount("Alert shown"); }
  // Sends the key down with no matching key up, so the key counts as held in the frames that
  // follow until releaseBack.
  void holdBack() { eng::Input::keyDown(eng::Input::kBackKey); }
  void releaseBack() { eng::Input::keyUp(eng::Input::kBackKey); }
  std::string scene() { return app->engine().activeSceneName(); }

  testing::ContentTree content;
  std::unique_ptr<eng::testing::EngineFixture> app;
};

TEST_F(BackKeyTest, HoldingBackShowsTheAlertOncePerGuardPeriodAndOkFadesToTheMenu) {
  eng::SceneObject& cover = app->object("Cover");
  cover.setTag("Fader");
  auto& fade = cover.addComponent<ui::TweenAlpha>();
  // This fader covers the screen when played forward, from 0 to 1, the opposite way round from the
  // AR menu's.
  fade.from = 0, fade.to = 1, fade.duration = 0.5f;
  fade.setEnabled(false);
  auto& back = app->add<AndroidBackButtonController>("Back");
  app->runFrames(1);
  EXPECT_EQ(alertsShown(), 0u);

  holdBack();
  app->runFrames(1);
  ASSERT_NE(dialogs().alertOnScreen(), nullptr);
  EXPECT_EQ(dialogs().alertOnScreen()->title, "Attention");
  EXPECT_EQ(dialogs().alertOnScreen()->message, "Back to the menu?");
  EXPECT_EQ(dialogs().alertOnScreen()->buttons, (std::vector<std::string>{"OK", "Cancel"}));
  EXPECT_TRUE(back.isRunning);
  // One frame and 0.35 s after the first alert the 0.4 s guard is still on, so the held key must
  // not open another.
  app->runSeconds(0.35);
  EXPECT_EQ(alertsShown(), 1u);
  app->runSeconds(0.1);  // held past the guard: once more
  EXPECT_EQ(alertsShown(), 2u);
  releaseBack();
  // A full second outlasts the second alert's guard as well. With the key up nothing new opens,
  // and isRunning falls back to false by itself, without a button press.
  app->runSeconds(1);
  EXPECT_EQ(alertsShown(), 2u);
  EXPECT_FALSE(back.isRunning);

  dialogs().pressButton("OK");
  EXPECT_EQ(fade.direction(), ui::Direction::Forward);
  // OK starts the 0.5 s fade. At 0.45 s the old scene must still be there; 0.1 s more ends the
  // fade, and the two extra frames let the load finish.
  app->runSeconds(0.45);
  EXPECT_EQ(scene(), "Hornet");
  app->runSeconds(0.1);
  app->runFrames(2);
  EXPECT_EQ(scene(), "Root_Menu");
}

TEST_F(BackKeyTest, CancelLiftsTheGuardSoTheNextPressShowsTheAlertAtOnce) {
  auto& back = app->add<AndroidBackButtonController>("Back");
  holdBack();
  app->runFrames(1);
  releaseBack();
  app->runFrames(1);
  dialogs().pressButton("Cancel");
  EXPECT_FALSE(back.isRunning);
  // Only about 0.1 s has passed since the first alert, well inside its 0.4 s guard, so the second
  // alert can appear only because Cancel lifted it.
  app->runSeconds(0.1);
  holdBack();
  app->runFrames(1);
  EXPECT_EQ(alertsShown(), 2u);
  // The guard of the second alert is a full 0.4 s, not what was left of the first one.
  app->runSeconds(0.35);
  // Had the first alert's timer lived on, its remaining 0.3 s or so would have run out within this
  // wait, cleared the guard early and let the held key open a third alert.
  EXPECT_EQ(alertsShown(), 2u);
  app->runSeconds(0.1);
  EXPECT_EQ(alertsShown(), 3u);
  releaseBack();
  app->runSeconds(1);
  // OK was not pressed on any of the three alerts, so the scene has not changed.
  EXPECT_EQ(scene(), "Hornet");
}

TEST_F(BackKeyTest, TheQuitAlertHasAnEightTenthsGuardAndQuitEndsTheApp) {
  auto& quit = app->add<AndroidQuitController>("Quit");
  holdBack();
  app->runFrames(1);
  ASSERT_NE(dialogs().alertOnScreen(), nullptr);
  EXPECT_EQ(dialogs().alertOnScreen()->message, "Quit the app?");
  EXPECT_EQ(dialogs().alertOnScreen()->buttons, (std::vector<std::string>{"Quit", "Cancel"}));
  // The quit guard is twice as long as the back key's: nothing at 0.75 s, a second alert at 0.85
  // s.
  app->runSeconds(0.75);
  EXPECT_EQ(alertsShown(), 1u);
  app->runSeconds(0.1);
  EXPECT_EQ(alertsShown(), 2u);
  releaseBack();
  app->runFrames(1);
  // Two alerts have been opened by now and two presses follow. Cancel clears the guard and
  // requests nothing; only Quit sets the engine's quit request.
  dialogs().pressButton("Cancel");
  EXPECT_FALSE(quit.isRunning);
  EXPECT_FALSE(app->engine().quitRequested());
  dialogs().pressButton("Quit");
  EXPECT_TRUE(app->engine().quitRequested());
}

TEST_F(BackKeyTest, TheARWarningIsShownAtTheFirstStartOnly) {
  app->add<AndroidWarning>("Warning");
  app->runFrames(1);
  ASSERT_NE(dialogs().alertOnScreen(), nullptr);
  EXPECT_EQ(dialogs().alertOnScreen()->title, "AR");
  EXPECT_EQ(dialogs().alertOnScreen()->message, "Look around you.");
  EXPECT_EQ(dialogs().alertOnScreen()->buttons, std::vector<std::string>{"Dismiss"});
  // The flag is written when the alert is shown, before Dismiss is pressed.
  EXPECT_EQ(Settings::getInt("ARWarning"), 1);
  // Not even read: the next start does not show it again.
  app->engine().loadSceneNow("Next");
  app->add<AndroidWarning>("Warning");
  app->runFrames(2);
  // The next start is played by a scene change in the same engine: the new component finds the
  // stored 1 and the count stays where it was.
  EXPECT_EQ(alertsShown(), 1u);
}

TEST_F(BackKeyTest, RepositioningPutsTheElementAtItsPlaceOnCreation) {
  eng::SceneObject& o = app->object("Button");
  // Inactive until the target is filled in, since the component moves the object when it wakes. No
  // frame runs after activation, so the move is immediate.
  o.setActive(false);
  o.transform().setLocalPosition({1, 2, 3});
  auto& r = o.addComponent<AndroidRepositioning>();
  r.repositionValue = {-500, 300, 0};
  o.setActive(true);
  // The value replaces the local position and is not added to it; adding would give -499, 302, 3.
  EXPECT_EQ(o.transform().localPosition(), glm::vec3(-500, 300, 0));
}

// The two permission steps: what is stored, what is asked and when the next scene loads.
TEST_F(BackKeyTest, PermissionStepsAskOnceWaitASecondAndGoOnWhateverTheAnswer) {
  using eng::PermissionAnswer;
  struct Case {
    const char* name;
    bool camera;  // the camera step, else the storage step
    bool grantedBefore;
    PermissionAnswer answer;
    bool stored;
  };
  // A dialog still open after the wait is stored like a refusal. In the row authorised beforehand
  // the scripted answer is Denied, so the stored true can only come from the earlier grant, not
  // from a new request.
  const Case cases[] = {
      {"camera granted", true, false, PermissionAnswer::Granted, true},
      {"camera denied", true, false, PermissionAnswer::Denied, false},
      {"camera dialog still open", true, false, PermissionAnswer::DialogOpen, false},
      {"camera authorised already: not asked", true, true, PermissionAnswer::Denied, true},
      {"storage granted", false, false, PermissionAnswer::Granted, true},
      {"storage dialog still open", false, false, PermissionAnswer::DialogOpen, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The old engine must be gone before the new one is built; a plain assignment would construct
    // the second while the first still lives, and settings and permissions are reached through
    // static calls. Each row also needs a fresh start: a granted flag left from the row before
    // would make the step skip its request.
    app.reset();
    app = std::make_unique<eng::testing::EngineFixture>(content.path());
    app->engine().loadSceneNow("Hornet");
    const std::string permission =
        c.camera ? eng::Permission::Camera : eng::Permission::ExternalStorageWrite;
    eng::ScriptedPermissions& permissions = *eng::Permission::scripted();
    // Both are scripted before the step is added, so they are in place whenever it first looks.
    permissions.setAnswer(permission, c.answer);
    permissions.authorize(permission, c.grantedBefore);
    if (c.camera)
      app->add<CameraPermission>("Step").nextScene = "Next";
    else
      app->add<PhotoPermission>("Step").nextScene = "Next";
    // The wait is one second: still in the old scene at 0.9 s, in the next at 1.1 s, whatever the
    // answer was.
    app->runSeconds(0.9);
    EXPECT_EQ(scene(), "Hornet");
    EXPECT_EQ(permissions.requests().size(), c.grantedBefore ? 0u : 1u);
    app->runSeconds(0.2);
    EXPECT_EQ(scene(), "Next");
    // The camera's result goes under two keys, and the same key reads as a bool and as 0 or 1. The
    // storage step uses two keys of its own.
    if (c.camera) {
      EXPECT_EQ(Settings::getBool("CameraPermission"), c.stored);
      EXPECT_EQ(Settings::getBool("AllowCamera"), c.stored);
      EXPECT_EQ(Settings::getInt("CameraPermission"), c.stored ? 1 : 0);
    } else {
      EXPECT_EQ(Settings::getInt("StoragePermission"), c.stored ? 1 : 0);
      EXPECT_EQ(Settings::getInt("AllowPhoto"), c.stored ? 1 : 0);
    }
  }
}

TEST_F(BackKeyTest, AGrantedStepIsSkippedWithoutItsWaitAtTheNextStart) {
  for (bool camera : {true, false}) {
    SCOPED_TRACE(camera ? "camera" : "storage");
    app.reset();
    app = std::make_unique<eng::testing::EngineFixture>(content.path());
    app->engine().loadSceneNow("Hornet");
    Settings::setInt(camera ? "CameraPermission" : "StoragePermission", 1);
    if (camera)
      app->add<CameraPermission>("Step").nextScene = "Next";
    else
      app->add<PhotoPermission>("Step").nextScene = "Next";
    // One frame is enough here: a stored 1 skips the request and the one-second wait, and the
    // scene has changed by the end of that frame.
    app->runFrames(1);
    EXPECT_EQ(scene(), "Next");
    EXPECT_TRUE(eng::Permission::scripted()->requests().empty());
  }
  // A stored 2 is not "granted": the step asks again.
  app.reset();
  app = std::make_unique<eng::testing::EngineFixture>(content.path());
  app->engine().loadSceneNow("Hornet");
  Settings::setInt("CameraPermission", 2);
  app->add<CameraPermission>("Step").nextScene = "Next";
  // Still in the old scene after a frame, with one request made: this is the ordinary path with
  // its wait, so only exactly 1 counts as granted.
  app->runFrames(1);
  EXPECT_EQ(scene(), "Hornet");
  EXPECT_EQ(eng::Permission::scripted()->requests().size(), 1u);
}

}  // namespace
}  // namespace arbook
