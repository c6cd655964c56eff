#include "audio/Module.h"

#include <mutex>

#include "app/shared/Module.h"
#include "platform/audio/Module.h"
#include "platform/engine/Module.h"
#include "platform/engine/ModuleRegistration.h"
#include "platform/physics/Module.h"

ARBOOK_MODULE_COMPONENTS(registerComponents, AudioEventTrigger, AudioLogic, AudioObj,
                         ButteflyFlatSounds)

namespace arbook::modules {

void registerAudio() {
  static std::once_flag once;
  std::call_once(once, [] {
    registerPlatformEngine();
    registerPlatformAudio();
    registerPlatformPhysics();
    registerAppShared();
    registerComponents();
  });
}

}  // namespace arbook::modules
