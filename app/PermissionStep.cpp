/*
 * Asks for a permission, waits, then stores the result and moves on, all in one coroutine.
 */
#include "app/PermissionStep.h"

#include "platform/engine/Engine.h"
#include "platform/permissions/Permission.h"

namespace arbook {

// The parameters are taken by value so that they live in the coroutine across the wait.
eng::Routine askPermission(std::string permission, std::function<void(bool granted)> store,
                           std::string nextScene) {
  if (!eng::Permission::HasUserAuthorizedPermission(permission))
    eng::Permission::RequestUserPermission(permission);
  co_await eng::waitSeconds(kPermissionAnswerSeconds);
  store(eng::Permission::HasUserAuthorizedPermission(permission));
  eng::engine().loadScene(nextScene);
}

}  // namespace arbook
