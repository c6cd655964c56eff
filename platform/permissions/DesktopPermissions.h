#pragma once
// The desktop form of the runtime permissions: a desktop asks nobody. The camera counts as
// granted when the machine has a camera source (the caller says how to tell), storage always;
// any other permission is not granted. A request changes nothing and is only logged.
#include <functional>
#include <string>

#include "platform/permissions/PermissionBackend.h"

namespace eng {

class Engine;

class DesktopPermissions : public PermissionBackend {
 public:
  explicit DesktopPermissions(std::function<bool()> hasCameraSource);

  bool isAuthorized(const std::string& permission) const override;
  void request(const std::string& permission) override;

 private:
  std::function<bool()> hasCameraSource_;
};

// Gives the engine the desktop form (called where the app chooses its backends).
void installDesktopPermissions(Engine& engine, std::function<bool()> hasCameraSource);

}  // namespace eng
