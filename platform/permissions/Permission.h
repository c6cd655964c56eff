#pragma once
// Runtime permissions of one engine, by their platform names ("android.permission.CAMERA", ...).
//
//   if (!Permission::HasUserAuthorizedPermission(Permission::Camera))
//     Permission::RequestUserPermission(Permission::Camera);   // returns at once
//
// Which form answers (scripted for tests and scenarios, desktop for people) is injected with
// setBackend; an engine starts with the scripted form until the app chooses.
#include <memory>
#include <string>

#include "platform/engine/EngineSystem.h"
#include "platform/permissions/PermissionBackend.h"

namespace eng {

class ScriptedPermissions;

class PermissionSystem : public EngineSystem {
 public:
  explicit PermissionSystem(Engine& engine);

  void setBackend(std::unique_ptr<PermissionBackend> backend);
  PermissionBackend& backend() { return *backend_; }

 private:
  std::unique_ptr<PermissionBackend> backend_;
};

struct Permission {
  static constexpr const char* Camera = "android.permission.CAMERA";
  static constexpr const char* ExternalStorageWrite = "android.permission.WRITE_EXTERNAL_STORAGE";

  static PermissionSystem& system();
  static bool HasUserAuthorizedPermission(const std::string& permission);
  static void RequestUserPermission(const std::string& permission);
  // The scripted form in use, or none when another form is installed.
  static ScriptedPermissions* scripted();
};

}  // namespace eng
