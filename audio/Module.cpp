/*
 * Registers the modules this library depends on, then its own components, once per process. The
 * call_once also covers the resume listener, which repeated calls would otherwise add again,
 * unpausing the effects channel several times per resume.
 */
#include "audio/Module.h"

#include <mutex>

#include "app/shared/Module.h"
#include "app/shared/Pause.h"
#include "audio/AudioLogic.h"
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
    // Undoing the game's pause lets the effects channel play on.
    Pause::resumed().add([] { AudioLogic::UnPauseChannel(Channel::Fx); });
  });
}

}  // namespace arbook::modules
