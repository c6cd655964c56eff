#pragma once
// One named sound: the engine's audio clip and the playback settings it is played with. Its
// name is unique in its library. Libraries and playlists share ClipAudio objects by pointer.
#include <memory>
#include <string>

#include "audio/AudioSet.h"
#include "platform/audio/AudioClip.h"

namespace arbook {

class ClipAudio {
 public:
  std::string clipName;
  AudioSet audioSet;  // always present: a clip loaded without one plays with the defaults
  eng::AudioClipPtr audioClip;

  ClipAudio() = default;
  ClipAudio(std::string name, eng::AudioClipPtr clip, AudioSet set = {})
      : clipName(std::move(name)), audioSet(std::move(set)), audioClip(std::move(clip)) {}

  // "Roar (ClipAudio)", the form messages print.
  std::string ToString() const { return clipName + " (ClipAudio)"; }
};

using ClipAudioPtr = std::shared_ptr<ClipAudio>;

}  // namespace arbook
