/*
 * Simulates playback without producing sound: voices are small state machines whose position moves
 * when the backend is advanced. Voices enter themselves in a list shared with the backend and
 * leave it when destroyed, so the raw pointers there stay valid. The shared ownership also lets a
 * voice outlive the backend, though its time then stands still.
 */
#include "platform/audio/virtual/AudioVirtualBackend.h"

#include <algorithm>
#include <cmath>

namespace eng {

struct AudioVirtualBackend::Mixer {
  std::vector<AudioVoice*> voices;  // every one a VirtualVoice
};

namespace {

// Positions within this of the clip's end count as the end (sums of frame times are inexact).
constexpr double kEndTolerance = 1e-9;

class VirtualVoice : public AudioVoice {
 public:
  explicit VirtualVoice(std::shared_ptr<AudioVirtualBackend::Mixer> mixer)
      : mixer_(std::move(mixer)) {
    mixer_->voices.push_back(this);
  }
  ~VirtualVoice() override {
    auto& v = mixer_->voices;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }

  void setClip(AudioClipPtr clip) override {
    stop();
    clip_ = std::move(clip);
  }
  void setVolume(float) override {}
  // A pitch of 0 freezes the position while the voice still counts as playing; negative pitches
  // become 0.
  void setPitch(float pitch) override { pitch_ = std::max(0.0f, pitch); }
  void setLoop(bool loop) override { loop_ = loop; }
  void setSpatial(const AudioSpatial&) override {}
  void setPosition(glm::vec3) override {}

  void play() override {
    if (!clip_) return;
    // Resuming keeps the position, while playing an already playing voice restarts it.
    if (paused_) {
      paused_ = false;
      return;
    }
    if (playing_) time_ = 0;
    // A position set to the end would finish at once, so it starts over. A clip of length 0 never
    // starts playing.
    if (time_ >= clip_->length() - kEndTolerance) time_ = 0;
    playing_ = clip_->length() > 0;
  }
  void pause() override {
    if (playing_) paused_ = true;
  }
  void stop() override {
    playing_ = false;
    paused_ = false;
    time_ = 0;
  }
  bool isPlaying() const override { return playing_ && !paused_; }
  bool isPaused() const override { return playing_ && paused_; }
  double time() const override { return time_; }
  void setTime(double seconds) override {
    const double length = clip_ ? clip_->length() : 0.0;
    time_ = std::clamp(seconds, 0.0, length);
  }

  void advance(double dt) {
    if (!playing_ || paused_ || !clip_) return;
    const double length = clip_->length();
    time_ += dt * pitch_;
    if (time_ < length - kEndTolerance) return;
    if (loop_ && length > 0) {
      // Keeps the overshoot so that loops do not drift: in a 2 s clip, 1.9 s plus a 0.5 s step is
      // 2.4 s and wraps to 0.4 s. A remainder within the tolerance of the end counts as a full
      // loop and becomes 0.
      time_ = std::fmod(time_, length);
      if (time_ >= length - kEndTolerance) time_ = 0;
    } else {
      stop();
    }
  }

 private:
  std::shared_ptr<AudioVirtualBackend::Mixer> mixer_;
  AudioClipPtr clip_;
  double time_ = 0;
  float pitch_ = 1;
  bool loop_ = false;
  bool playing_ = false;
  bool paused_ = false;
};

}  // namespace

AudioVirtualBackend::AudioVirtualBackend() : mixer_(std::make_shared<Mixer>()) {}
AudioVirtualBackend::~AudioVirtualBackend() = default;

std::unique_ptr<AudioVoice> AudioVirtualBackend::createVoice() {
  return std::make_unique<VirtualVoice>(mixer_);
}

void AudioVirtualBackend::advance(double gameDeltaSeconds) {
  // A frame without game time, as in a paused game, leaves the voices where they are.
  if (gameDeltaSeconds <= 0) return;
  for (AudioVoice* voice : mixer_->voices)
    static_cast<VirtualVoice*>(voice)->advance(gameDeltaSeconds);
}

std::size_t AudioVirtualBackend::voiceCount() const {
  return mixer_->voices.size();
}

std::shared_ptr<AudioBackend> makeVirtualAudioBackend() {
  return std::make_shared<AudioVirtualBackend>();
}

}  // namespace eng
