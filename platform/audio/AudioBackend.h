#pragma once
// What an audio source needs of an audio output: one voice per source, and a listener. Two
// backends implement it: AudioVirtualBackend (no output; voices advance with game time, so every
// end of clip is exact under the simulated clock) and the OpenAL Soft backend (real output).
// Backends are chosen by AudioSystem; code above the platform layer never sees them.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

namespace eng {

// How a 3D sound fades with distance between the minimum and maximum distance.
enum class AudioRolloffMode { Logarithmic, Linear, Custom };

struct AudioSpatial {
  AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
  float minDistance = 1;
  float maxDistance = 500;
  float dopplerLevel = 1;
  float spread = 0;  // degrees
};

// The backend's side of one audio source. play() on a paused voice resumes where it was; on a
// playing one it starts again from the beginning; on a stopped one it starts at time(). A voice
// that reaches the end of a clip without looping stops and rewinds to 0.
class AudioVoice {
 public:
  virtual ~AudioVoice() = default;
  virtual void setClip(AudioClipPtr clip) = 0;  // stops the voice
  virtual void setVolume(float volume) = 0;     // 0..1
  virtual void setPitch(float pitch) = 0;       // playback speed factor, above 0
  virtual void setLoop(bool loop) = 0;
  virtual void setSpatial(const AudioSpatial& spatial) = 0;
  virtual void setPosition(glm::vec3 world) = 0;
  virtual void play() = 0;
  virtual void pause() = 0;
  virtual void stop() = 0;
  virtual bool isPlaying() const = 0;  // false while paused
  virtual bool isPaused() const = 0;
  virtual double time() const = 0;  // playback position in seconds
  virtual void setTime(double seconds) = 0;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual std::string name() const = 0;
  virtual std::unique_ptr<AudioVoice> createVoice() = 0;
  // Once a frame with the frame's game time (backends with real output ignore it).
  virtual void advance(double /*gameDeltaSeconds*/) {}
  virtual void setListener(glm::vec3 /*position*/, glm::quat /*rotation*/) {}
};

// The backends, each built in its own folder: the kit itself knows only this seam.
// The backend without output (virtual/).
std::shared_ptr<AudioBackend> makeVirtualAudioBackend();
// OpenAL Soft on the default device (openal/); nothing, with the reason, when there is none.
std::shared_ptr<AudioBackend> openOpenAlBackend(std::string& error);

}  // namespace eng

ARBOOK_ENUM(eng::AudioRolloffMode, {"Logarithmic", eng::AudioRolloffMode::Logarithmic},
            {"Linear", eng::AudioRolloffMode::Linear}, {"Custom", eng::AudioRolloffMode::Custom})
