#pragma once
// The engine's audio kit: owns the audio backend, hands each audio source its voice, advances
// virtual voices by the frame's game time (at the start of the frame, before any Update), and
// passes source and listener positions to the output after the frame's updates.
//
// Every engine starts on the virtual backend. The backend is chosen in one place (the app's main,
// test fixtures) and injected:
//   eng::useOpenAlAudio(engine);   // OpenAL Soft on the default device, or one log line and the
//                                  // virtual backend when there is no device
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/engine/EngineSystem.h"

namespace eng {

class AudioListener;
class AudioSource;

class AudioSystem : public EngineSystem {
 public:
  explicit AudioSystem(Engine& engine);
  ~AudioSystem() override;

  // The running engine's audio system (every engine has one unless built without default
  // systems); nullptr without.
  static AudioSystem* current();

  AudioBackend& backend() { return *backend_; }
  // Switches output; every existing source gets a new voice with its settings, stopped.
  void useBackend(std::shared_ptr<AudioBackend> backend);

  void input() override;
  void render() override;

  // Sources and listeners register themselves.
  void addSource(AudioSource& source);
  void removeSource(AudioSource& source);
  void addListener(AudioListener& listener);
  void removeListener(AudioListener& listener);
  std::size_t sourceCount() const { return sources_.size(); }

 private:
  Engine& engine_;
  std::shared_ptr<AudioBackend> backend_;
  std::vector<AudioSource*> sources_;
  std::vector<AudioListener*> listeners_;
};

// Switches the engine's audio output to OpenAL Soft on the default device. Without a device it
// logs one line and keeps the virtual backend. Returns whether OpenAL is in use.
bool useOpenAlAudio(Engine& engine);

}  // namespace eng
