/*
 * Registers the audio components and, once per process, adds the audio system as a default system;
 * the engine module is registered first, since both build on it.
 */
#include "platform/audio/Module.h"

#include <mutex>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Module.h"
#include "platform/engine/ModuleRegistration.h"

ARBOOK_MODULE_COMPONENTS(registerComponents, AudioListener, AudioSource)

namespace arbook::modules {

void registerPlatformAudio() {
  static std::once_flag once;
  std::call_once(once, [] {
    registerPlatformEngine();
    registerComponents();
    eng::addDefaultSystem<eng::AudioSystem>();
  });
}

}  // namespace arbook::modules
