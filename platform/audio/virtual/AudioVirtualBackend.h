#pragma once
// The backend without output: each voice keeps its playback position and moves it by the frame's
// game time times its pitch, so tests on the simulated clock see clips end on an exact frame. The
// app uses it when there is no audio device, so sounds still end and their objects are reused.
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace eng {

class AudioVirtualBackend : public AudioBackend {
 public:
  AudioVirtualBackend();
  ~AudioVirtualBackend() override;

  std::string name() const override { return "virtual"; }
  std::unique_ptr<AudioVoice> createVoice() override;
  void advance(double gameDeltaSeconds) override;

  // Voices alive, for diagnostics.
  std::size_t voiceCount() const;

  struct Mixer;

 private:
  std::shared_ptr<Mixer> mixer_;
};

}  // namespace eng
