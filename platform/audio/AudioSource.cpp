/*
 * Keeps a source's settings in its fields and mirrors them to a backend voice. The voice is made
 * on first need by voice(), which registers the source with the audio system; the system answers
 * with bindVoice(), and calls it again when the backend changes. Setters store the value before
 * passing it on, so a voice bound later starts from the same settings.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Transform.h"

namespace eng {

AudioSource::AudioSource() = default;

// system_ is set once a voice has been requested from a system; leaving its list here keeps it
// from holding a dangling pointer.
AudioSource::~AudioSource() {
  if (system_) system_->removeSource(*this);
}

// Const because a query such as isPlaying() may be the first use, hence the mutable members and
// the const_cast.
AudioVoice& AudioSource::voice() const {
  if (!voice_) {
    system_ = AudioSystem::current();
    if (system_) {
      system_->addSource(const_cast<AudioSource&>(*this));  // binds the voice
    } else {
      // An engine built without default systems: a voice that nothing advances.
      static const std::shared_ptr<AudioBackend> standalone = makeVirtualAudioBackend();
      voice_ = standalone->createVoice();
      applySettings(*voice_);
    }
  }
  return *voice_;
}

void AudioSource::applySettings(AudioVoice& v) const {
  v.setClip(clip);
  // Clamped here as well, because the public field can be written without going through
  // setVolume().
  v.setVolume(std::clamp(volume, 0.0f, 1.0f));
  v.setPitch(pitch);
  v.setLoop(loop);
  v.setSpatial({rolloffMode, minDistance, maxDistance, dopplerLevel, spread});
  v.setPosition(transform().position());
}

// The assignment destroys the former voice, so playback in progress ends and its position is lost.
void AudioSource::bindVoice(AudioBackend& backend) {
  voice_ = backend.createVoice();
  applySettings(*voice_);
}

void AudioSource::pushPosition() {
  if (voice_) voice_->setPosition(transform().position());
}

void AudioSource::setClip(AudioClipPtr newClip) {
  clip = std::move(newClip);
  voice().setClip(clip);
}
void AudioSource::setVolume(float value) {
  volume = std::clamp(value, 0.0f, 1.0f);
  voice().setVolume(volume);
}
void AudioSource::setPitch(float value) {
  pitch = value;
  voice().setPitch(pitch);
}
void AudioSource::setLoop(bool value) {
  loop = value;
  voice().setLoop(loop);
}
void AudioSource::setRolloffMode(AudioRolloffMode mode) {
  rolloffMode = mode;
  voice().setSpatial({rolloffMode, minDistance, maxDistance, dopplerLevel, spread});
}
void AudioSource::setMinDistance(float value) {
  minDistance = value;
  voice().setSpatial({rolloffMode, minDistance, maxDistance, dopplerLevel, spread});
}
void AudioSource::setMaxDistance(float value) {
  maxDistance = value;
  voice().setSpatial({rolloffMode, minDistance, maxDistance, dopplerLevel, spread});
}
void AudioSource::setDopplerLevel(float value) {
  dopplerLevel = value;
  voice().setSpatial({rolloffMode, minDistance, maxDistance, dopplerLevel, spread});
}
void AudioSource::setSpread(float degrees) {
  spread = degrees;
  voice().setSpatial({rolloffMode, minDistance, maxDistance, dopplerLevel, spread});
}

void AudioSource::play() {
  AudioVoice& v = voice();
  // Between renders the voice may still hold an older position; this makes the sound start where
  // the object is now.
  v.setPosition(transform().position());
  v.play();
}
void AudioSource::pause() {
  voice().pause();
}
void AudioSource::unPause() {
  // play() would restart a playing voice and start a stopped one, so only a paused voice is passed
  // on.
  if (voice().isPaused()) voice().play();
}
void AudioSource::stop() {
  voice().stop();
}
bool AudioSource::isPlaying() const {
  return voice().isPlaying();
}
bool AudioSource::isPaused() const {
  return voice().isPaused();
}
double AudioSource::time() const {
  return voice().time();
}
void AudioSource::setTime(double seconds) {
  voice().setTime(seconds);
}
glm::vec3 AudioSource::position() const {
  return transform().position();
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) play();
}

void AudioSource::OnDisable() {
  // Uses voice_ directly, since voice() would create and register a voice merely to stop it.
  if (voice_) voice_->stop();
}

void AudioSource::OnValidate() {
  // Fields may have been edited directly, so all voice settings are sent again; that includes the
  // clip, and setting a clip stops the voice.
  applySettings(voice());
}

REGISTER_COMPONENT(AudioSource, field("clip", &AudioSource::clip),
                   field("volume", &AudioSource::volume), field("pitch", &AudioSource::pitch),
                   field("loop", &AudioSource::loop),
                   field("playOnAwake", &AudioSource::playOnAwake),
                   field("rolloffMode", &AudioSource::rolloffMode),
                   field("minDistance", &AudioSource::minDistance),
                   field("maxDistance", &AudioSource::maxDistance),
                   field("dopplerLevel", &AudioSource::dopplerLevel),
                   field("spread", &AudioSource::spread), handler("Play", &AudioSource::play),
                   handler("Pause", &AudioSource::pause), handler("UnPause", &AudioSource::unPause),
                   handler("Stop", &AudioSource::stop));

}  // namespace eng
