/*
 * Puts the component on the current audio system's listener list while it is enabled; without a
 * system nothing happens.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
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
