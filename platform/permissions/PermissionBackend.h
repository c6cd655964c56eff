#pragma once
// What a form of the runtime permissions does: tell whether the user has authorised a permission,
// and ask for one. A request shows the system's dialog and returns at once; its answer shows in
// later queries.
#include <string>

namespace eng {

class PermissionBackend {
 public:
  virtual ~PermissionBackend() = default;
  virtual bool isAuthorized(const std::string& permission) const = 0;
  virtual void request(const std::string& permission) = 0;
};

}  // namespace eng
