#pragma once
// The backend with real output: OpenAL Soft, clips uploaded once into buffers (keyed by the
// clip's serial, freed when the clip is gone). Positions are the engine's (left-handed, +Z
// forward) turned into OpenAL's right-handed frame. Mono clips are placed in 3D; stereo clips play
// as they are. Spread and the doppler level are kept but OpenAL has no per-source form of them.
//
// Two ways to open it: the default output device (for people; with ALSOFT_DRIVERS=null, OpenAL
// Soft's null device, which mixes in real time without a sound card), and a loopback device that
// mixes only when asked (render()), for exact tests of the real mixer.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace eng {

class AudioOpenAlBackend : public AudioBackend {
 public:
  // Nothing (and the reason in `error`) when no device opens.
  static std::shared_ptr<AudioOpenAlBackend> openDefault(std::string& error);
  static std::shared_ptr<AudioOpenAlBackend> openLoopback(int sampleRate, std::string& error);
  ~AudioOpenAlBackend() override;

  std::string name() const override;
  std::unique_ptr<AudioVoice> createVoice() override;
  void setListener(glm::vec3 position, glm::quat rotation) override;

  // Loopback devices only: mixes `frames` stereo frames into `out` (2 * frames samples).
  bool render(std::int16_t* out, int frames);
  // Buffers currently uploaded.
  std::size_t bufferCount() const;

  struct Device;

 private:
  explicit AudioOpenAlBackend(std::shared_ptr<Device> device);
  std::shared_ptr<Device> device_;
};

}  // namespace eng
