// Scenario step of the runtime permissions (scripted form):
//   permission android.permission.CAMERA granted   the user grants it when asked
//   permission android.permission.CAMERA denied    the user refuses
//   permission android.permission.CAMERA open      the system dialog stays open
//   permission android.permission.CAMERA authorized   already granted before any request
#include <string>

#include "platform/engine/ScenarioRunner.h"
#include "platform/permissions/Permission.h"
#include "platform/permissions/ScriptedPermissions.h"

namespace eng {
namespace {

void permissionStep(ScenarioContext& ctx, const ScenarioArgs& args) {
  if (args.size() != 2) return ctx.fail("permission takes NAME granted|denied|open|authorized");
  ScriptedPermissions* permissions = Permission::scripted();
  if (!permissions) return ctx.fail("permission needs the scripted permissions");
  const std::string name = args.text(0), answer = args.word(1);
  if (answer == "granted")
    permissions->setAnswer(name, PermissionAnswer::Granted);
  else if (answer == "denied")
    permissions->setAnswer(name, PermissionAnswer::Denied);
  else if (answer == "open")
    permissions->setAnswer(name, PermissionAnswer::DialogOpen);
  else if (answer == "authorized")
    permissions->authorize(name, true);
  else
    ctx.fail("permission takes granted, denied, open or authorized, not \"" + answer + "\"");
}

}  // namespace

void registerPermissionScenarioStep() {
  registerScenarioStep("permission", permissionStep);
}

}  // namespace eng
