/*
 * Start has two exits: a direct scene load when the flag is stored as true, or a routine that
 * outlives the call.
 */
#include "app/CameraPermission.h"

#include "app/PermissionStep.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/engine/StoredSettings.h"
#include "platform/permissions/Permission.h"

namespace arbook {

void CameraPermission::Start() {
  if (eng::Settings::getBool("CameraPermission")) {
    eng::engine().loadScene(nextScene);
    return;
  }
  // The callback captures nothing, so it doesn't depend on this component still existing when the
  // answer arrives.
  startRoutine(askPermission(
      eng::Permission::Camera,
      [](bool granted) {
        eng::Settings::setBool("AllowCamera", granted);
        eng::Settings::setBool("CameraPermission", granted);
      },
      nextScene));
}

REGISTER_COMPONENT(CameraPermission, field("nextScene", &CameraPermission::nextScene));

}  // namespace arbook
