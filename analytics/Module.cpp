/*
 * Registration runs under a once flag, so a second thread calling at the same time waits until the
 * engine, web and analytics classes are all registered.
 */
#include "analytics/Module.h"

#include <mutex>

#include "platform/engine/Module.h"
#include "platform/engine/ModuleRegistration.h"
#include "platform/web/Module.h"

ARBOOK_MODULE_COMPONENTS(registerComponents, DMController, DataMiningRecorder)

namespace arbook::modules {

void registerAnalytics() {
  static std::once_flag once;
  std::call_once(once, [] {
    registerPlatformEngine();
    registerPlatformWeb();
    registerComponents();
  });
}

}  // namespace arbook::modules
