#include "app/shared/Module.h"

#include <mutex>

#include "app/shared/OrbSingleton.h"
#include "platform/dialogs/Module.h"
#include "platform/engine/Module.h"
#include "platform/engine/ModuleRegistration.h"

namespace arbook::modules {

void registerAppShared() {
  static std::once_flag once;
  std::call_once(once, [] {
    registerPlatformEngine();
    registerPlatformDialogs();
    eng::addDefaultSystem<arbook::detail::SingletonStates>();
  });
}

}  // namespace arbook::modules
