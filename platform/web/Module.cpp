/*
 * Adds the web-request system to the engine's defaults and registers its scenario steps, after the
 * engine's own module; the once flag makes repeated or simultaneous calls harmless.
 */
#include "platform/web/Module.h"

#include <mutex>

#include "platform/engine/Module.h"
#include "platform/engine/ModuleRegistration.h"
#include "platform/web/WebRequestSystem.h"

namespace eng {
void registerWebScenarioSteps();  // WebScenarioSteps.cpp
}  // namespace eng

namespace arbook::modules {

void registerPlatformWeb() {
  static std::once_flag once;
  std::call_once(once, [] {
    registerPlatformEngine();
    eng::addDefaultSystem<eng::WebRequestSystem>();
    eng::registerWebScenarioSteps();
  });
}

}  // namespace arbook::modules
