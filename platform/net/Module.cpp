/*
 * Runs the networking registrations behind a once flag; a caller that arrives while the first is
 * still at work waits until it has finished.
 */
#include "platform/net/Module.h"

#include <mutex>

#include "platform/engine/Module.h"
#include "platform/engine/ModuleRegistration.h"
#include "platform/net/NetworkSystem.h"

ARBOOK_MODULE_COMPONENTS(registerComponents, NetworkedObject, NetworkedBehaviour)

namespace arbook::modules {

void registerPlatformNet() {
  static std::once_flag once;
  std::call_once(once, [] {
    registerPlatformEngine();
    registerComponents();
    eng::addDefaultSystem<eng::net::NetworkSystem>();
  });
}

}  // namespace arbook::modules
