/*
 * Runs the registration body through std::call_once, so concurrent callers wait until it has
 * finished.
 */
#include "platform/engine/Module.h"

#include <mutex>

#include "platform/engine/ModuleRegistration.h"

namespace arbook::modules {

void registerPlatformEngine() {
  static std::once_flag once;
  std::call_once(once, [] {

  });
}

}  // namespace arbook::modules
