#include "app/PhotoPermission.h"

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
  startRoutine(ask());
}

eng::Routine PhotoPermission::ask() {
  const char* storage = eng::Permission::ExternalStorageWrite;
  if (!eng::Permission::HasUserAuthorizedPermission(storage))
    eng::Permission::RequestUserPermission(storage);
  co_await eng::waitSeconds(kAnswerSeconds);
  const int granted = eng::Permission::HasUserAuthorizedPermission(storage) ? 1 : 0;
  eng::Settings::setInt("AllowPhoto", granted);
  eng::Settings::setInt("StoragePermission", granted);
  eng::engine().loadScene(nextScene);
}

REGISTER_COMPONENT(PhotoPermission, field("nextScene", &PhotoPermission::nextScene));

}  // namespace arbook
