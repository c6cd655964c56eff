#pragma once
// An ordered list of clips with a start track and a playback option (see AudioObj for how the
// next track is chosen). It holds the very ClipAudio objects of its library, not copies.
#include <string>
#include <vector>

#include "audio/AudioEnums.h"
#include "audio/ClipAudio.h"

namespace arbook {

class AudioPlaylist {
 public:
  // Fade-in of the first track and fade-out when the playlist ends or loses a track. Every play
  // request through the manager overwrites it with the request's fade-in time.
  float fadeTime = 0;
  bool crossFade = false;  // authored flag; playback does not consult it
  PlaylistOption option = PlaylistOption::onceContinuous;
  std::vector<ClipAudioPtr> playlist;  // a missing entry stays as a null pointer
  int startTrack = 0;
  std::string playlistName;

  // An empty name becomes "Playlist" followed by a new random GUID (8-4-4-4-12 lower-case hex).
  explicit AudioPlaylist(std::string name);
  AudioPlaylist(std::string name, std::vector<ClipAudioPtr> tracks);

  // Exchanges two tracks when both indices are valid; otherwise nothing.
  void Move(int index, int newIndex);

  // "[AudioPlaylist Walk : \n Step1 Step2 ]" (a missing entry prints as "null").
  std::string ToString() const;

  static std::string NewGuid();
};

}  // namespace arbook
