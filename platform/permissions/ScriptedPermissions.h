#pragma once
// The scripted form of the runtime permissions, for tests and scenarios. Each permission has the
// answer the user will give when asked (the scenario step `permission NAME granted|denied|open`):
//   granted  the request is granted: later queries say yes;
//   denied   the request is refused: queries keep saying no;
//   open     the system dialog stays open: queries keep saying no until another answer is set.
// A permission nobody set an answer for is granted when asked. Nothing is authorised before a
// request, unless `authorize` says so (a permission granted at an earlier start). Requests are
// recorded and logged as "Permission requested NAME".
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/permissions/PermissionBackend.h"

namespace eng {

enum class PermissionAnswer { Granted, Denied, DialogOpen };

class ScriptedPermissions : public PermissionBackend {
 public:
  bool isAuthorized(const std::string& permission) const override;
  void request(const std::string& permission) override;

  void setAnswer(const std::string& permission, PermissionAnswer answer);
  void authorize(const std::string& permission, bool authorized);
  const std::vector<std::string>& requests() const { return requests_; }

 private:
  std::map<std::string, PermissionAnswer> answers_;
  std::set<std::string> authorized_;
  std::set<std::string> dialogsOpen_;
  std::vector<std::string> requests_;
};

}  // namespace eng
