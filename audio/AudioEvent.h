#pragma once
// One sound description of an AudioEventTrigger: what to play, where a contact sound is emitted,
// an optional audio set to play it with and an optional cap. In scene data an object:
//   {"clipName": "Bump", "emitSoundAt": "HitPosition", "toggleAudioSetOverride": false,
//    "audioSetOverride": {AudioSet}, "maxCapped": 0}
#include <string>

#include "audio/AudioEnums.h"
#include "audio/AudioSet.h"
#include "platform/engine/FieldCodec.h"

namespace arbook {

struct AudioEvent {
  std::string clipName;  // clip or playlist of the main library
  AudioEmitterOption emitSoundAt = AudioEmitterOption::HitPosition;
  AudioSet audioSetOverride;
  bool toggleAudioSetOverride = false;  // play with audioSetOverride instead of the clip's set
  int maxCapped = 0;  // above 0: a contact sound plays only while fewer play the same name

  // The set to play with: the override when toggled on, else none (the clip's own).
  const AudioSet* audioSet() const { return toggleAudioSetOverride ? &audioSetOverride : nullptr; }
};

}  // namespace arbook

template <>
struct eng::FieldCodec<arbook::AudioEvent> {
  static std::string typeName() { return "audio event"; }
  static Json toJson(const arbook::AudioEvent& e);
  static void fromJson(const Json& j, arbook::AudioEvent& e, RefContext& refs);
};
