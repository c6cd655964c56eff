/*
 * Converts an audio event to and from its scene data object, handing each setting to the codec of
 * its own type. Both directions spell the same five keys, so a new setting has to be added to
 * both.
 */
#include "audio/AudioEvent.h"

namespace eng {

Json FieldCodec<arbook::AudioEvent>::toJson(const arbook::AudioEvent& e) {
  return Json{{"clipName", e.clipName},
              {"emitSoundAt", FieldCodec<arbook::AudioEmitterOption>::toJson(e.emitSoundAt)},
              {"audioSetOverride", FieldCodec<arbook::AudioSet>::toJson(e.audioSetOverride)},
              {"toggleAudioSetOverride", e.toggleAudioSetOverride},
              {"maxCapped", e.maxCapped}};
}

void FieldCodec<arbook::AudioEvent>::fromJson(const Json& j, arbook::AudioEvent& e,
                                              RefContext& refs) {
  if (!j.is_object()) throw FieldError("expected an audio event object, got " + j.dump());
  // Reading starts from a fresh event, so a key left out gets its default and not the value e held
  // before.
  arbook::AudioEvent read;
  for (const auto& [key, value] : j.items()) {
    if (key == "clipName")
      FieldCodec<std::string>::fromJson(value, read.clipName, refs);
    else if (key == "emitSoundAt")
      FieldCodec<arbook::AudioEmitterOption>::fromJson(value, read.emitSoundAt, refs);
    else if (key == "audioSetOverride")
      FieldCodec<arbook::AudioSet>::fromJson(value, read.audioSetOverride, refs);
    else if (key == "toggleAudioSetOverride")
      FieldCodec<bool>::fromJson(value, read.toggleAudioSetOverride, refs);
    else if (key == "maxCapped")
      FieldCodec<int>::fromJson(value, read.maxCapped, refs);
    else
      throw FieldError("an audio event has no setting \"" + key + "\"");
  }
  // Assigned only after every key was read, so an error thrown on the way leaves e unchanged.
  e = read;
}

}  // namespace eng
