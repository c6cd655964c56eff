#include "app/CameraPermission.h"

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
  startRoutine(ask());
}

eng::Routine CameraPermission::ask() {
  if (!eng::Permission::HasUserAuthorizedPermission(eng::Permission::Camera))
    eng::Permission::RequestUserPermission(eng::Permission::Camera);
  co_await eng::waitSeconds(kAnswerSeconds);
  const bool granted = eng::Permission::HasUserAuthorizedPermission(eng::Permission::Camera);
  eng::Settings::setBool("AllowCamera", granted);
  eng::Settings::setBool("CameraPermission", granted);
  eng::engine().loadScene(nextScene);
}

REGISTER_COMPONENT(CameraPermission, field("nextScene", &CameraPermission::nextScene));

}  // namespace arbook
