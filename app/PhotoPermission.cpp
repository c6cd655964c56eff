/*
 * Hands the shared permission routine a callback that records the answer, or goes straight to the
 * next scene.
 */
#include "app/PhotoPermission.h"

#include "app/PermissionStep.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/engine/StoredSettings.h"
#include "platform/permissions/Permission.h"

namespace arbook {

void PhotoPermission::Start() {
  if (eng::Settings::getInt("StoragePermission") == 1) {
    eng::engine().loadScene(nextScene);
    return;
  }
  startRoutine(askPermission(
      eng::Permission::ExternalStorageWrite,
      [](bool granted) {
        // Both keys get the same value, but the check in Start reads "StoragePermission"; a stored
        // 0 makes the next start ask again.
        eng::Settings::setInt("AllowPhoto", granted ? 1 : 0);
        eng::Settings::setInt("StoragePermission", granted ? 1 : 0);
      },
      nextScene));
}

REGISTER_COMPONENT(PhotoPermission, field("nextScene", &PhotoPermission::nextScene));

}  // namespace arbook
