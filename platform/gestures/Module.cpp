/*
 * Registers the gesture system once per process, after the modules it is built on.
 */
#include "platform/gestures/Module.h"

#include <mutex>

#include "platform/engine/Module.h"
#include "platform/engine/ModuleRegistration.h"
#include "platform/gestures/TouchGestures.h"
#include "platform/input/Module.h"
#include "platform/physics/Module.h"
#include "platform/render/Module.h"
#include "platform/ui/Module.h"

namespace arbook::modules {

void registerPlatformGestures() {
  static std::once_flag once;
  // Concurrent callers wait until the first one finishes. None of these registrations may call
  // back here: re-entering the same once_flag deadlocks.
  std::call_once(once, [] {
    registerPlatformEngine();
    registerPlatformInput();
    registerPlatformRender();
    registerPlatformPhysics();
    registerPlatformUi();
    eng::addDefaultSystem<arbook::gestures::GestureSystem>();
  });
}

}  // namespace arbook::modules
