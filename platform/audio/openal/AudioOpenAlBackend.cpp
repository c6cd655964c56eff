/*
 * Plays clips through OpenAL by giving each voice one OpenAL source and sharing a single device
 * record, with its context and uploaded buffers, between the backend and its voices. A voice
 * setting a clip asks the record for the buffer, which is uploaded on first use and found by
 * serial afterwards. OpenAL calls act on whichever context is current, so entry points that touch
 * OpenAL make their own context current first. Both ways of opening a device end in the same
 * context set-up. The record goes away with its last holder, so a voice may outlive the backend
 * that created it.
 */
#include "platform/audio/openal/AudioOpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/engine/Log.h"

namespace eng {

// Owned jointly by the backend and its voices. Its destructor therefore runs only after the last
// voice has deleted its source, when no source of theirs still uses a buffer.
struct AudioOpenAlBackend::Device {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  LPALCRENDERSAMPLESSOFT renderSamples = nullptr;  // loopback devices only
  // Set when the context lets each source choose its distance model; otherwise the context-wide
  // model applies to all sources.
  bool perSourceDistanceModel = false;
  std::string deviceName;

  struct Buffer {
    std::weak_ptr<const AudioClip> clip;
    ALuint id = 0;
  };
  // Keyed by clip serial. The weak pointer keeps the cache from holding a clip alive and shows
  // when its buffer can be freed.
  std::unordered_map<std::uint64_t, Buffer> buffers;

  // The order matters: buffers are deleted while their context is current, the context is released
  // before it is destroyed, and the device is closed last. After a failed context creation only
  // the device is there to close.
  ~Device() {
    if (context) {
      makeCurrent();
      for (auto& [serial, buffer] : buffers) alDeleteBuffers(1, &buffer.id);
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
  }

  // Skips the switch when the context is already current, which is the usual case with one device.
  // With two open, say the default and a loopback, it keeps calls from reaching the other one's
  // sources.
  void makeCurrent() const {
    if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
  }

  // The buffer holding a clip, uploaded on first use. 0 for a clip OpenAL cannot take.
  ALuint bufferFor(const AudioClipPtr& clip) {
    if (auto it = buffers.find(clip->serial()); it != buffers.end()) return it->second.id;
    // Stale buffers are swept only here, on a cache miss, so repeated use of an uploaded clip
    // costs just the lookup.
    dropBuffersOfGoneClips();
    ALenum format = clip->channels() == 1   ? AL_FORMAT_MONO16
                    : clip->channels() == 2 ? AL_FORMAT_STEREO16
                                            : 0;
    if (format == 0) {
      Log::error("Audio: " + clip->name() + " has " + std::to_string(clip->channels()) +
                 " channels; only mono and stereo clips play");
      return 0;
    }
    std::vector<std::int16_t> silence;
    const std::int16_t* data = clip->samples().data();
    std::size_t count = clip->samples().size();
    // A clip without sample data is uploaded as silence of its stated length, so that it still
    // takes its time to play. At least one frame is written: a stereo clip of 0 frames gives 1 * 2
    // = 2 zero samples.
    if (count == 0) {
      silence.assign(
          static_cast<std::size_t>(std::max<std::int64_t>(clip->frames(), 1)) * clip->channels(),
          0);
      data = silence.data();
      count = silence.size();
    }
    ALuint id = 0;
    // Clears any error left by earlier calls, so that the check below reports on this upload
    // alone.
    alGetError();
    alGenBuffers(1, &id);
    // OpenAL wants the size in bytes: 1000 samples of 16 bits are 2000 bytes.
    alBufferData(id, format, data, static_cast<ALsizei>(count * sizeof(std::int16_t)),
                 clip->sampleRate());
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &id);
      Log::error("Audio: OpenAL refused the clip " + clip->name());
      return 0;
    }
    buffers[clip->serial()] = {clip, id};
    return id;
  }

  // A clip nothing holds is attached to no source either (a voice holds its clip).
  void dropBuffersOfGoneClips() {
    for (auto it = buffers.begin(); it != buffers.end();) {
      if (it->second.clip.expired()) {
        alDeleteBuffers(1, &it->second.id);
        it = buffers.erase(it);
      } else {
        ++it;
      }
    }
  }
};

namespace {

// The engine is left-handed with +Z forward; OpenAL is right-handed with -Z forward.
glm::vec3 toOpenAl(glm::vec3 v) {
  return {v.x, v.y, -v.z};
}

// Both models are clamped: nearer than the reference distance a source gets no louder. Every mode
// other than Linear falls back to the inverse model.
ALint distanceModelOf(AudioRolloffMode mode) {
  return mode == AudioRolloffMode::Linear ? AL_LINEAR_DISTANCE_CLAMPED
                                          : AL_INVERSE_DISTANCE_CLAMPED;
}

// One OpenAL source. Playback state and position live in OpenAL and are read back on request; the
// voice itself keeps only the clip, for its length and to hold it alive while attached.
class OpenAlVoice : public AudioVoice {
 public:
  explicit OpenAlVoice(std::shared_ptr<AudioOpenAlBackend::Device> device)
      : device_(std::move(device)) {
    device_->makeCurrent();
    alGenSources(1, &source_);
    alSourcei(source_, AL_SOURCE_RELATIVE, AL_FALSE);
  }
  ~OpenAlVoice() override {
    device_->makeCurrent();
    alSourceStop(source_);
    // Detaching the buffer first leaves it free to be deleted once its clip is gone.
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
  }

  void setClip(AudioClipPtr clip) override {
    device_->makeCurrent();
    // OpenAL refuses a new buffer on a playing or paused source, so the source is stopped first.
    alSourceStop(source_);
    alSourceRewind(source_);
    // The new buffer is attached before clip_ lets go of the old clip. bufferFor may sweep out the
    // buffers of expired clips, and OpenAL does not delete a buffer still attached to a source. A
    // null clip, or one that was refused, gives 0, which detaches.
    ALuint buffer = clip ? device_->bufferFor(clip) : 0;
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer));
    clip_ = std::move(clip);
  }
  void setVolume(float volume) override {
    device_->makeCurrent();
    alSourcef(source_, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
  }
  void setPitch(float pitch) override {
    device_->makeCurrent();
    alSourcef(source_, AL_PITCH, std::max(pitch, 0.0f));
  }
  void setLoop(bool loop) override {
    device_->makeCurrent();
    alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  }
  // With a rolloff factor of 1 and a minimum distance of 2, the inverse model gives a source 8
  // units away a gain of 2 / (2 + (8 - 2)) = 0.25. The linear model, with a maximum of 10, gives 1
  // - (6 - 2) / (10 - 2) = 0.5 at 6 units.
  void setSpatial(const AudioSpatial& spatial) override {
    device_->makeCurrent();
    alSourcef(source_, AL_REFERENCE_DISTANCE, std::max(spatial.minDistance, 0.0f));
    alSourcef(source_, AL_MAX_DISTANCE, std::max(spatial.maxDistance, 0.0f));
    alSourcef(source_, AL_ROLLOFF_FACTOR, 1.0f);
    if (device_->perSourceDistanceModel)
      alSourcei(source_, AL_DISTANCE_MODEL, distanceModelOf(spatial.rolloffMode));
  }
  void setPosition(glm::vec3 world) override {
    device_->makeCurrent();
    glm::vec3 p = toOpenAl(world);
    alSource3f(source_, AL_POSITION, p.x, p.y, p.z);
  }

  void play() override {
    if (!clip_) return;
    device_->makeCurrent();
    alSourcePlay(source_);  // resumes when paused, restarts when playing
  }
  void pause() override {
    device_->makeCurrent();
    if (state() == AL_PLAYING) alSourcePause(source_);
  }
  void stop() override {
    device_->makeCurrent();
    alSourceStop(source_);
    // Rewinding puts the source back in its initial state at position 0.
    alSourceRewind(source_);
  }
  bool isPlaying() const override { return state() == AL_PLAYING; }
  bool isPaused() const override { return state() == AL_PAUSED; }
  double time() const override {
    device_->makeCurrent();
    ALfloat seconds = 0;
    alGetSourcef(source_, AL_SEC_OFFSET, &seconds);
    return seconds;
  }
  void setTime(double seconds) override {
    device_->makeCurrent();
    // Without a clip the length is 0, so any requested time becomes 0.
    const double length = clip_ ? clip_->length() : 0.0;
    alSourcef(source_, AL_SEC_OFFSET, static_cast<ALfloat>(std::clamp(seconds, 0.0, length)));
  }

 private:
  ALint state() const {
    device_->makeCurrent();
    ALint value = AL_INITIAL;
    alGetSourcei(source_, AL_SOURCE_STATE, &value);
    return value;
  }

  // Keeps the context alive until the destructor has deleted the source.
  std::shared_ptr<AudioOpenAlBackend::Device> device_;
  AudioClipPtr clip_;
  ALuint source_ = 0;
};

std::string alcErrorText(ALCdevice* device) {
  // Reading the error also clears it, so it is fetched once and kept for both forms of the text.
  ALCenum e = alcGetError(device);
  const ALCchar* text = alcGetString(device, e);
  return text ? text : "OpenAL error " + std::to_string(e);
}

// Context set-up shared by both kinds of device; takes ownership of the open device.
std::shared_ptr<AudioOpenAlBackend::Device> makeDevice(ALCdevice* opened, const ALCint* attributes,
                                                       std::string& error) {
  // The opened device is stored in the record at once, so the early return below closes it through
  // the destructor.
  auto device = std::make_shared<AudioOpenAlBackend::Device>();
  device->device = opened;
  device->context = alcCreateContext(opened, attributes);
  if (!device->context) {
    error = "no OpenAL context: " + alcErrorText(opened);
    return nullptr;
  }
  alcMakeContextCurrent(device->context);
  if (alIsExtensionPresent("AL_EXT_SOURCE_DISTANCE_MODEL")) {
    // Per-source models take effect only once this is enabled on the context; setSpatial checks
    // the flag before setting one.
    alEnable(AL_SOURCE_DISTANCE_MODEL);
    device->perSourceDistanceModel = true;
  }
  // The model for sources that choose none. Without the extension it also applies to voices that
  // ask for linear rolloff.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  const ALCchar* name = alcGetString(opened, ALC_DEVICE_SPECIFIER);
  device->deviceName = name ? name : "";
  return device;
}

}  // namespace

AudioOpenAlBackend::AudioOpenAlBackend(std::shared_ptr<Device> device)
    : device_(std::move(device)) {}

AudioOpenAlBackend::~AudioOpenAlBackend() = default;

std::shared_ptr<AudioOpenAlBackend> AudioOpenAlBackend::openDefault(std::string& error) {
  ALCdevice* opened = alcOpenDevice(nullptr);
  if (!opened) {
    error = "OpenAL could not open the default output device";
    return nullptr;
  }
  std::shared_ptr<Device> device = makeDevice(opened, nullptr, error);
  if (!device) return nullptr;
  // The constructor is private, so std::make_shared cannot reach it.
  return std::shared_ptr<AudioOpenAlBackend>(new AudioOpenAlBackend(std::move(device)));
}

std::shared_ptr<AudioOpenAlBackend> AudioOpenAlBackend::openLoopback(int sampleRate,
                                                                     std::string& error) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    error = "OpenAL has no loopback devices";
    return nullptr;
  }
  // Loopback functions belong to an extension and are looked up at run time; both must be found
  // before a device is opened.
  auto openLoopbackDevice = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
      alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto renderSamples =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!openLoopbackDevice || !renderSamples) {
    error = "OpenAL has no loopback devices";
    return nullptr;
  }
  ALCdevice* opened = openLoopbackDevice(nullptr);
  if (!opened) {
    error = "OpenAL could not open a loopback device";
    return nullptr;
  }
  // Key and value pairs ended by 0. Stereo 16-bit output is what render() relies on: 2 samples of
  // std::int16_t per frame, so 512 frames fill 1024 samples.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_SHORT_SOFT,
                               ALC_FREQUENCY,
                               sampleRate,
                               0};
  std::shared_ptr<Device> device = makeDevice(opened, attributes, error);
  if (!device) return nullptr;
  // Set for loopback devices alone; render() tells them apart by this pointer.
  device->renderSamples = renderSamples;
  return std::shared_ptr<AudioOpenAlBackend>(new AudioOpenAlBackend(std::move(device)));
}

std::string AudioOpenAlBackend::name() const {
  return "OpenAL Soft (" + device_->deviceName + ")";
}

std::unique_ptr<AudioVoice> AudioOpenAlBackend::createVoice() {
  return std::make_unique<OpenAlVoice>(device_);
}

// OpenAL takes the orientation as a forward and an up vector. The identity rotation gives forward
// (0, 0, 1), which becomes (0, 0, -1), and up (0, 1, 0), which stays: OpenAL's own default
// orientation.
void AudioOpenAlBackend::setListener(glm::vec3 position, glm::quat rotation) {
  device_->makeCurrent();
  glm::vec3 p = toOpenAl(position);
  glm::vec3 at = toOpenAl(rotation * glm::vec3(0, 0, 1));
  glm::vec3 up = toOpenAl(rotation * glm::vec3(0, 1, 0));
  const ALfloat orientation[] = {at.x, at.y, at.z, up.x, up.y, up.z};
  alListener3f(AL_POSITION, p.x, p.y, p.z);
  alListenerfv(AL_ORIENTATION, orientation);
}

bool AudioOpenAlBackend::render(std::int16_t* out, int frames) {
  // Returns before touching `out`, so the caller's buffer keeps its old contents on false.
  if (!device_->renderSamples || frames <= 0) return false;
  device_->makeCurrent();
  device_->renderSamples(device_->device, out, frames);
  return true;
}

// Can include buffers of clips already gone, until the next upload sweeps them out.
std::size_t AudioOpenAlBackend::bufferCount() const {
  return device_->buffers.size();
}

std::shared_ptr<AudioBackend> openOpenAlBackend(std::string& error) {
  return AudioOpenAlBackend::openDefault(error);
}

}  // namespace eng
