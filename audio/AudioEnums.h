#pragma once
// The enumerations shared by the audio engine (32-bit values, as stored in scene data).
//   Channel             which channel volume of the manager scales a sound; None: only the master
//   AudioState          the state of one pooled audio object ("dalayed" is spelled so and is never
//                       entered)
//   PlaylistOption      how an audio object picks the next track of a playlist
//   AudioEmitterOption  where a triggered sound is emitted
#include <cstdint>
#include <string>

#include "platform/engine/FieldCodec.h"

namespace arbook {

enum class Channel : std::int32_t { Music = 0, Voice = 1, Fx = 2, None = 3 };

enum class AudioState : std::int32_t { none = 0, playing = 1, stop = 2, pause = 3, dalayed = 4 };

enum class PlaylistOption : std::int32_t {
  onceContinuous = 0,
  continuous = 1,
  onceRandom = 2,
  continuousRandom = 3,
  singleTrack = 4
};

enum class AudioEmitterOption : std::int32_t {
  HitPosition = 0,
  FollowThis = 1,
  FollowCollider = 2,
  None = 3
};

// The member name ("Fx"); the number for a value outside the enumeration.
std::string toString(Channel channel);

constexpr int kChannelCount = 4;

}  // namespace arbook

ARBOOK_ENUM(arbook::Channel, {"Music", arbook::Channel::Music}, {"Voice", arbook::Channel::Voice},
            {"Fx", arbook::Channel::Fx}, {"None", arbook::Channel::None})
ARBOOK_ENUM(arbook::AudioState, {"none", arbook::AudioState::none},
            {"playing", arbook::AudioState::playing}, {"stop", arbook::AudioState::stop},
            {"pause", arbook::AudioState::pause}, {"dalayed", arbook::AudioState::dalayed})
ARBOOK_ENUM(arbook::PlaylistOption, {"onceContinuous", arbook::PlaylistOption::onceContinuous},
            {"continuous", arbook::PlaylistOption::continuous},
            {"onceRandom", arbook::PlaylistOption::onceRandom},
            {"continuousRandom", arbook::PlaylistOption::continuousRandom},
            {"singleTrack", arbook::PlaylistOption::singleTrack})
ARBOOK_ENUM(arbook::AudioEmitterOption, {"HitPosition", arbook::AudioEmitterOption::HitPosition},
            {"FollowThis", arbook::AudioEmitterOption::FollowThis},
            {"FollowCollider", arbook::AudioEmitterOption::FollowCollider},
            {"None", arbook::AudioEmitterOption::None})
