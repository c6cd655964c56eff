/*
 * Clamps, copies and converts playback settings and maps them to and from JSON. Copies, resets and
 * file values all set the volume through the clamping setter, so an authored 1.5 plays as 1.
 */
#include "audio/AudioSet.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace arbook {

void AudioSet::setVolume(float value) {
  _volume = std::clamp(value, 0.0f, 1.0f);
}

void AudioSet::Reset() {
  Reset(AudioSet());
}

// The copy constructor and the assignment both come through here, so a setting added to the class
// must be added here too, or copies would drop it.
void AudioSet::Reset(const AudioSet& other) {
  setVolume(other._volume);
  channel = other.channel;
  rolloffMode = other.rolloffMode;
  dopplerLevel = other.dopplerLevel;
  minDistance = other.minDistance;
  maxDistance = other.maxDistance;
  spread = other.spread;
  pitch = other.pitch;
}

// Twelve semitones double the speed: 12 gives 2, -12 gives 0.5 and 0 gives 1.
float AudioSet::PitchConversion(float semiTones) {
  return std::pow(2.0f, semiTones * div12);
}

// ln(pitch) / ln 2 is log2(pitch), so a factor of 2 gives about 12. The factor must be above zero
// for a finite result.
float AudioSet::InversePitchConversion(float pitch) {
  return std::log(pitch) * divLog * 12.0f;
}

std::string AudioSet::ToString() const {
  char volume[32];
  // to_chars writes the shortest text that reads back as the same float and adds no terminator,
  // hence the end pointer.
  auto [end, ec] = std::to_chars(volume, volume + sizeof volume, _volume);
  return "[AudioSet: volume=" + std::string(volume, ec == std::errc() ? end : volume) +
         " pitch=" + std::to_string(pitch) + " channel=" + toString(channel) + " ]";
}

}  // namespace arbook

namespace eng {

Json FieldCodec<arbook::AudioSet>::toJson(const arbook::AudioSet& set) {
  return Json{{"volume", set.volume()},
              {"channel", FieldCodec<arbook::Channel>::toJson(set.channel)},
              {"pitch", set.pitch},
              {"rolloffMode", FieldCodec<AudioRolloffMode>::toJson(set.rolloffMode)},
              {"minDistance", set.minDistance},
              {"maxDistance", set.maxDistance},
              {"dopplerLevel", set.dopplerLevel},
              {"spread", set.spread}};
}

void FieldCodec<arbook::AudioSet>::fromJson(const Json& j, arbook::AudioSet& set,
                                            RefContext& refs) {
  if (!j.is_object()) throw FieldError("expected an audio set object, got " + j.dump());
  // Reading into a fresh object gives absent keys their defaults rather than the old values of
  // set, and a throw part-way leaves set unchanged.
  arbook::AudioSet read;
  for (const auto& [key, value] : j.items()) {
    if (key == "volume") {
      float v = 1;
      FieldCodec<float>::fromJson(value, v, refs);
      read.setVolume(v);
    } else if (key == "channel") {
      FieldCodec<arbook::Channel>::fromJson(value, read.channel, refs);
    } else if (key == "pitch") {
      FieldCodec<int>::fromJson(value, read.pitch, refs);
    } else if (key == "rolloffMode") {
      FieldCodec<AudioRolloffMode>::fromJson(value, read.rolloffMode, refs);
    } else if (key == "minDistance") {
      FieldCodec<float>::fromJson(value, read.minDistance, refs);
    } else if (key == "maxDistance") {
      FieldCodec<float>::fromJson(value, read.maxDistance, refs);
    } else if (key == "dopplerLevel") {
      FieldCodec<float>::fromJson(value, read.dopplerLevel, refs);
    } else if (key == "spread") {
      FieldCodec<float>::fromJson(value, read.spread, refs);
    } else {
      throw FieldError("an audio set has no setting \"" + key + "\"");
    }
  }
  set = read;
}

}  // namespace eng
