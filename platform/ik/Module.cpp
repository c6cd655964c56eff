/*
 * Registers the IK components and makes IKSystem a default engine system, after the engine and
 * animation modules.
 */
#include "platform/ik/Module.h"

#include <mutex>

#include "platform/animation/Module.h"
#include "platform/engine/Module.h"
#include "platform/engine/ModuleRegistration.h"
#include "platform/ik/IKSystem.h"

ARBOOK_MODULE_COMPONENTS(registerComponents, FullBodyBipedIK, LookAtIK, OffsetAmplifier)

namespace arbook::modules {

void registerPlatformIk() {
  static std::once_flag once;
  // Concurrent callers wait here until the first has finished registering.
  std::call_once(once, [] {
    registerPlatformEngine();
    registerPlatformAnimation();
    registerComponents();
    eng::addDefaultSystem<arbook::ik::IKSystem>();
  });
}

}  // namespace arbook::modules
