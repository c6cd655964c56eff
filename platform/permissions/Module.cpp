/*
 * Registers the engine module and then the permission scenario step, under one once_flag so that
 * concurrent callers also run it a single time.
 */
#include "platform/permissions/Module.h"

#include <mutex>

#include "platform/engine/Module.h"
#include "platform/engine/ModuleRegistration.h"

namespace eng {
void registerPermissionScenarioStep();  // PermissionScenarioStep.cpp
}  // namespace eng

namespace arbook::modules {

void registerPlatformPermissions() {
  static std::once_flag once;
  std::call_once(once, [] {
    registerPlatformEngine();
    eng::registerPermissionScenarioStep();
  });
}

}  // namespace arbook::modules
