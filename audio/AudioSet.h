#pragma once
// A set of playback settings: base volume, channel, pitch offset in semitones and the 3D distance
// settings of the engine's audio source. Each ClipAudio owns one; each audio object keeps one for
// the tracks of a playlist. In data files it is an object:
//   {"volume": 0.8, "channel": "Fx", "pitch": 0, "rolloffMode": "Linear", "minDistance": 2,
//    "maxDistance": 500, "dopplerLevel": 1, "spread": 1}
// (every key optional, defaults as below).
#include <string>

#include "audio/AudioEnums.h"
#include "platform/audio/AudioBackend.h"
#include "platform/engine/FieldCodec.h"

namespace arbook {

class AudioSet {
 public:
  static constexpr float div12 = 1.0f / 12.0f;  // 0.083333336
  static constexpr float divLog = 1.442695f;    // 1 / ln 2

  Channel channel = Channel::Fx;
  eng::AudioRolloffMode rolloffMode = eng::AudioRolloffMode::Linear;
  float dopplerLevel = 1;
  float minDistance = 2;
  float maxDistance = 500;
  float spread = 1;  // degrees
  int pitch = 0;     // semitones; 0 plays unchanged

  AudioSet() = default;
  AudioSet(const AudioSet& other) { Reset(other); }
  AudioSet& operator=(const AudioSet& other) {
    Reset(other);
    return *this;
  }

  // Base volume in [0, 1]; the setter clamps.
  float volume() const { return _volume; }
  void setVolume(float value);

  void Reset();                       // all eight settings back to their defaults
  void Reset(const AudioSet& other);  // copies all eight (the volume through the clamp)

  // Semitones to a playback speed factor: 2^(semiTones / 12); and back: 12 * log2(pitch).
  static float PitchConversion(float semiTones);
  static float InversePitchConversion(float pitch);

  // "[AudioSet: volume=1 pitch=0 channel=Fx ]"
  std::string ToString() const;

 private:
  float _volume = 1;
};

}  // namespace arbook

template <>
struct eng::FieldCodec<arbook::AudioSet> {
  static std::string typeName() { return "audio set"; }
  static Json toJson(const arbook::AudioSet& set);
  static void fromJson(const Json& j, arbook::AudioSet& set, RefContext& refs);
};
