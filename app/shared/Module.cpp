/*
 * Registers the platform modules first, then this library's components, and finally the system
 * that holds singleton state. The once_flag makes repeated calls do nothing.
 */
#include "app/shared/Module.h"

#include <mutex>

#include "app/shared/OrbSingleton.h"
#include "platform/dialogs/Module.h"
#include "platform/engine/Module.h"
#include "platform/engine/ModuleRegistration.h"
#include "platform/physics/Module.h"
#include "platform/render/Module.h"
#include "platform/ui/Module.h"

ARBOOK_MODULE_COMPONENTS(registerComponents, InactiveAfter, LocalizedLabel, PoolManager, PoolObject,
                         TextExitButtonReplacer, UIFader, WaitingRoutine)

namespace arbook::modules {

void registerAppShared() {
  static std::once_flag once;
  std::call_once(once, [] {
    registerPlatformEngine();
    registerPlatformRender();
    registerPlatformPhysics();
    registerPlatformUi();
    registerPlatformDialogs();
    registerComponents();
    // Without this system, OrbSingleton falls back to a static state per class, which would carry
    // over from one engine to the next.
    eng::addDefaultSystem<arbook::detail::SingletonStates>();
  });
}

}  // namespace arbook::modules
