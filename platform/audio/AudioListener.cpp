#include "platform/engine/AudioListener.h"

#include "platform/engine/AudioSystem.h"
#include "platform/engine/Registry.h"

namespace eng {

void AudioListener::OnEnable() {
  if (AudioSystem* system = AudioSystem::current()) system->addListener(*this);
}

void AudioListener::OnDisable() {
  if (AudioSystem* system = AudioSystem::current()) system->removeListener(*this);
}

REGISTER_COMPONENT(AudioListener);

}  // namespace eng
