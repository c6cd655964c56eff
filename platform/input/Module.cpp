/*
 * Registers device input once per process: the engine module, the default InputSystem and the
 * gyroscope scenario step.
 */
#include "platform/input/Module.h"

#include <mutex>

#include "platform/engine/Module.h"
#include "platform/engine/ModuleRegistration.h"
#include "platform/input/Input.h"

namespace eng {
void registerGyroscopeScenarioStep();  // Gyroscope.cpp
}  // namespace eng

namespace arbook::modules {

void registerPlatformInput() {
  // If a registration throws, call_once leaves the flag unset and the next call tries again.
  static std::once_flag once;
  std::call_once(once, [] {
    registerPlatformEngine();
    eng::addDefaultSystem<eng::InputSystem>();
    eng::registerGyroscopeScenarioStep();
  });
}

}  // namespace arbook::modules
