/*
 * Links the engine's audio sources and listeners to one backend. Both kinds add and remove
 * themselves; input() advances the backend by the frame's game time, and render() sends it the
 * current positions. The lists hold plain pointers, so an object must be removed before it is
 * destroyed.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <string>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

namespace eng {

AudioSystem::AudioSystem(Engine& engine) : engine_(engine), backend_(makeVirtualAudioBackend()) {}

// Sources outlive nothing here: the engine destroys its objects before its systems.
AudioSystem::~AudioSystem() = default;

AudioSystem* AudioSystem::current() {
  return Engine::hasCurrent() ? Engine::current().system<AudioSystem>() : nullptr;
}

// The previous backend is held until the function returns, because bindVoice() destroys each
// source's old voice, which may still need it. A null backend changes nothing.
void AudioSystem::useBackend(std::shared_ptr<AudioBackend> backend) {
  if (!backend) return;
  std::shared_ptr<AudioBackend> previous = std::move(backend_);
  backend_ = std::move(backend);
  for (AudioSource* source : sources_) source->bindVoice(*backend_);
  // The old voices are gone now; the old backend may follow.
}

void AudioSystem::input() {
  backend_->advance(engine_.timeState().deltaTime);
}

void AudioSystem::render() {
  for (AudioSource* source : sources_) source->pushPosition();
  // The front entry is the earliest added of those still listed; when it is removed, the next one
  // takes over.
  if (!listeners_.empty()) {
    Transform& t = listeners_.front()->transform();
    backend_->setListener(t.position(), t.rotation());
  }
}

void AudioSystem::addSource(AudioSource& source) {
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end())
    sources_.push_back(&source);
  // Done even for a source already listed, which then gets a fresh voice without a second entry.
  source.bindVoice(*backend_);
}

void AudioSystem::removeSource(AudioSource& source) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), &source), sources_.end());
}

void AudioSystem::addListener(AudioListener& listener) {
  if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end())
    listeners_.push_back(&listener);
}

void AudioSystem::removeListener(AudioListener& listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener), listeners_.end());
}

// Adds an audio system if the engine has none. When no device opens, the system stays in place
// with the backend it already had, so sources keep working.
bool useOpenAlAudio(Engine& engine) {
  AudioSystem* system = engine.system<AudioSystem>();
  if (!system) {
    engine.addSystem(std::make_shared<AudioSystem>(engine));
    system = engine.system<AudioSystem>();
  }
  std::string error;
  std::shared_ptr<AudioBackend> openAl = openOpenAlBackend(error);
  if (!openAl) {
    Log::warning("Audio: no audio output device (" + error + "), sounds play silently");
    return false;
  }
  system->useBackend(std::move(openAl));
  Log::info("Audio: playing through OpenAL Soft");
  return true;
}

}  // namespace eng
