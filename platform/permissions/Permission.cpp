/*
 * Routes permission queries and requests to the backend held by the current engine's
 * PermissionSystem, and implements the scripted and desktop backends. The static Permission
 * functions all go through system(), which creates the PermissionSystem on first use. The scripted
 * form keeps planned answers, granted permissions and open dialogs apart, so a planned answer has
 * no effect until a request is made or a dialog is waiting for it.
 */
#include "platform/permissions/Permission.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/permissions/DesktopPermissions.h"
#include "platform/permissions/ScriptedPermissions.h"

namespace eng {

PermissionSystem::PermissionSystem(Engine&) : backend_(std::make_unique<ScriptedPermissions>()) {}

// A null backend is ignored, which keeps backend_ non-null for backend() to dereference. Replacing
// the backend destroys the old one, so a pointer obtained earlier from scripted() must not be used
// afterwards.
void PermissionSystem::setBackend(std::unique_ptr<PermissionBackend> backend) {
  if (backend) backend_ = std::move(backend);
}

PermissionSystem& Permission::system() {
  Engine& engine = Engine::current();
  if (PermissionSystem* s = engine.system<PermissionSystem>()) return *s;
  auto added = std::make_shared<PermissionSystem>(engine);
  engine.addSystem(added);
  return *added;
}

bool Permission::HasUserAuthorizedPermission(const std::string& permission) {
  return system().backend().isAuthorized(permission);
}

void Permission::RequestUserPermission(const std::string& permission) {
  system().backend().request(permission);
}

ScriptedPermissions* Permission::scripted() {
  return dynamic_cast<ScriptedPermissions*>(&system().backend());
}

bool ScriptedPermissions::isAuthorized(const std::string& permission) const {
  return authorized_.contains(permission);
}

void ScriptedPermissions::request(const std::string& permission) {
  requests_.push_back(permission);
  Log::info("Permission requested " + permission);
  auto it = answers_.find(permission);
  const PermissionAnswer answer = it == answers_.end() ? PermissionAnswer::Granted : it->second;
  // Each request starts a fresh dialog state. A Denied answer only leaves the permission out of
  // authorized_; it does not withdraw one granted before.
  dialogsOpen_.erase(permission);
  if (answer == PermissionAnswer::Granted) authorized_.insert(permission);
  if (answer == PermissionAnswer::DialogOpen) dialogsOpen_.insert(permission);
}

void ScriptedPermissions::setAnswer(const std::string& permission, PermissionAnswer answer) {
  answers_[permission] = answer;
  // The user finally answers a dialog left open.
  if (dialogsOpen_.contains(permission) && answer != PermissionAnswer::DialogOpen) {
    // After "open" and a request, setting Granted authorises the permission here without a second
    // request; setting Denied just closes the dialog.
    dialogsOpen_.erase(permission);
    if (answer == PermissionAnswer::Granted) authorized_.insert(permission);
  }
}

void ScriptedPermissions::authorize(const std::string& permission, bool authorized) {
  if (authorized)
    authorized_.insert(permission);
  else
    authorized_.erase(permission);
}

DesktopPermissions::DesktopPermissions(std::function<bool()> hasCameraSource)
    : hasCameraSource_(std::move(hasCameraSource)) {}

bool DesktopPermissions::isAuthorized(const std::string& permission) const {
  // An empty function is tested first because calling it would throw. The source is asked at every
  // query, so the result can change while the app runs.
  if (permission == Permission::Camera) return hasCameraSource_ && hasCameraSource_();
  return permission == Permission::ExternalStorageWrite;
}

void DesktopPermissions::request(const std::string& permission) {
  Log::info("Permission " + permission + (isAuthorized(permission) ? " granted" : " not granted") +
            " by the desktop");
}

void installDesktopPermissions(Engine&, std::function<bool()> hasCameraSource) {
  Permission::system().setBackend(std::make_unique<DesktopPermissions>(std::move(hasCameraSource)));
}

}  // namespace eng
