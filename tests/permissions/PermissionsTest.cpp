// Runtime permissions: the scripted answers (granted, denied, a dialog left open), the desktop's
// fixed answers and the scenario step.
#include "platform/permissions/Permission.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/ScenarioRunner.h"
#include "platform/permissions/DesktopPermissions.h"
#include "platform/permissions/ScriptedPermissions.h"
#include "tests/support/EngineFixture.h"

namespace eng {
namespace {

constexpr const char* kCamera = Permission::Camera;
constexpr const char* kStorage = Permission::ExternalStorageWrite;

class PermissionsTest : public ::testing::Test {
 protected:
  // Runs the lines as a scenario against the fixture's engine and hands back its exit code: 0 when
  // the steps ran, 1 when one was refused. What the scenario prints is dropped.
  int runSteps(const std::string& steps) {
    std::istringstream in(steps);
    std::ostringstream out;
    return runScenario(app.engine(), in, out);
  }
  // With the fixture in place, scripted permissions are the ones in force until a test installs
  // others.
  testing::EngineFixture app;
};

TEST_F(PermissionsTest, AScriptedRequestTakesTheAnswerSetForItsPermission) {
  ScriptedPermissions* scripted = Permission::scripted();
  ASSERT_NE(scripted, nullptr);
  scripted->setAnswer(kStorage, PermissionAnswer::Denied);
  scripted->setAnswer("android.permission.RECORD_AUDIO", PermissionAnswer::DialogOpen);

  // An answer that has been set does not count yet; it takes effect when the permission is
  // requested. Camera, which would be granted, is therefore refused here as well.
  for (const char* p : {kCamera, kStorage, "android.permission.RECORD_AUDIO"})
    EXPECT_FALSE(Permission::HasUserAuthorizedPermission(p)) << p << " before any request";
  for (const char* p : {kCamera, kStorage, "android.permission.RECORD_AUDIO"})
    Permission::RequestUserPermission(p);
  EXPECT_TRUE(Permission::HasUserAuthorizedPermission(kCamera));  // granted when nobody said
  EXPECT_FALSE(Permission::HasUserAuthorizedPermission(kStorage));
  EXPECT_FALSE(Permission::HasUserAuthorizedPermission("android.permission.RECORD_AUDIO"));
  // The list keeps the requests in order whatever their outcome, including the denied one and the
  // one whose dialog is still open.
  EXPECT_EQ(scripted->requests(),
            (std::vector<std::string>{kCamera, kStorage, "android.permission.RECORD_AUDIO"}));
  EXPECT_TRUE(app.logged(std::string("Permission requested ") + kStorage));

  // The user finally answers the dialog left open; a refusal stays a refusal until asked again.
  scripted->setAnswer("android.permission.RECORD_AUDIO", PermissionAnswer::Granted);
  // The request is still pending behind the open dialog, so the new answer settles it at once and
  // no second request is needed.
  EXPECT_TRUE(Permission::HasUserAuthorizedPermission("android.permission.RECORD_AUDIO"));
  // This request was already settled by the denial. The new answer waits for the next request,
  // which is why the check below still fails.
  scripted->setAnswer(kStorage, PermissionAnswer::Granted);
  EXPECT_FALSE(Permission::HasUserAuthorizedPermission(kStorage));
  Permission::RequestUserPermission(kStorage);
  EXPECT_TRUE(Permission::HasUserAuthorizedPermission(kStorage));
}

TEST_F(PermissionsTest, TheDesktopGrantsTheCameraOnlyWithACameraSourceAndStorageAlways) {
  bool camera = false;
  // The callback captures `camera` by reference and is asked again at each check, so changing the
  // local variable later changes the answer without installing anything anew.
  installDesktopPermissions(app.engine(), [&camera] { return camera; });
  // Installing the desktop's permissions replaces the scripted ones, so callers of scripted() must
  // be ready for null.
  EXPECT_EQ(Permission::scripted(), nullptr);
  EXPECT_FALSE(Permission::HasUserAuthorizedPermission(kCamera));
  EXPECT_TRUE(Permission::HasUserAuthorizedPermission(kStorage));
  // A permission other than the camera and storage is refused.
  EXPECT_FALSE(Permission::HasUserAuthorizedPermission("android.permission.READ_CONTACTS"));
  Permission::RequestUserPermission(kCamera);  // nobody to ask: nothing changes
  EXPECT_FALSE(Permission::HasUserAuthorizedPermission(kCamera));
  camera = true;
  EXPECT_TRUE(Permission::HasUserAuthorizedPermission(kCamera));
}

TEST_F(PermissionsTest, TheScenarioStepSetsAnswersAndRefusesUnknownOnes) {
  // Two steps in one script: the first sets an answer for a later request, the second puts the
  // permission in force directly.
  EXPECT_EQ(runSteps(std::string("permission ") + kCamera + " denied\n" + "permission " + kStorage +
                     " authorized\n"),
            0);
  Permission::RequestUserPermission(kCamera);
  EXPECT_FALSE(Permission::HasUserAuthorizedPermission(kCamera));
  // Storage was not requested in this test and is held all the same, which is what sets
  // `authorized` apart from an answer waiting for a request.
  EXPECT_TRUE(Permission::HasUserAuthorizedPermission(kStorage));
  EXPECT_EQ(runSteps(std::string("permission ") + kCamera + " open\n"), 0);
  // An unknown word and a missing permission both end the scenario with code 1 instead of being
  // ignored.
  EXPECT_EQ(runSteps(std::string("permission ") + kCamera + " maybe\n"), 1);
  EXPECT_EQ(runSteps("permission\n"), 1);
}

}  // namespace
}  // namespace eng
