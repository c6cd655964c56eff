#pragma once
// An audio source: plays one clip at a time from its scene object's position, through the voice
// that the engine's audio system gives it (a virtual voice in tests and without a device, an
// OpenAL voice for people).
//
// The fields are scene data; at run time change them through the setters, which pass the value
// on to the voice at once. play() on a paused source resumes it where it was; on a playing
// source it starts the clip again. A non-looping clip that reaches its end stops, and
// isPlaying() turns false. Disabling the component stops it.
#include <glm/glm.hpp>
#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

namespace eng {

class AudioSystem;

class AudioSource : public Component {
 public:
  AudioClipPtr clip;
  float volume = 1;  // 0..1
  float pitch = 1;   // playback speed factor, above 0
  bool loop = false;
  bool playOnAwake = false;  // plays the clip when enabled
  AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
  float minDistance = 1;
  float maxDistance = 500;
  float dopplerLevel = 1;
  float spread = 0;  // degrees

  AudioSource();
  ~AudioSource() override;

  void setClip(AudioClipPtr newClip);  // stops the source
  void setVolume(float value);         // clamped to 0..1
  void setPitch(float value);
  void setLoop(bool value);
  void setRolloffMode(AudioRolloffMode mode);
  void setMinDistance(float value);
  void setMaxDistance(float value);
  void setDopplerLevel(float value);
  void setSpread(float degrees);

  void play();
  void pause();
  void unPause();
  void stop();
  bool isPlaying() const;
  bool isPaused() const;
  // Playback position in seconds, and the clip's length (0 without a clip).
  double time() const;
  void setTime(double seconds);
  double clipLength() const { return clip ? clip->length() : 0.0; }
  glm::vec3 position() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnValidate() override;

  // Used by AudioSystem: a new voice from that backend, with the current settings, stopped.
  void bindVoice(AudioBackend& backend);
  void pushPosition();

 private:
  AudioVoice& voice() const;
  void applySettings(AudioVoice& v) const;

  mutable std::unique_ptr<AudioVoice> voice_;
  mutable AudioSystem* system_ = nullptr;
};

}  // namespace eng
