/*
 * Builds, reorders and prints a list of clips, with both constructors ending in the one that takes
 * tracks, where an empty name is replaced by a random identifier.
 */
#include "audio/AudioPlaylist.h"

#include <cstdio>
#include <random>

namespace arbook {

AudioPlaylist::AudioPlaylist(std::string name) : AudioPlaylist(std::move(name), {}) {}

AudioPlaylist::AudioPlaylist(std::string name, std::vector<ClipAudioPtr> tracks)
    : playlist(std::move(tracks)), playlistName(std::move(name)) {
  if (playlistName.empty()) playlistName = "Playlist" + NewGuid();
}

void AudioPlaylist::Move(int index, int newIndex) {
  const int n = static_cast<int>(playlist.size());
  if (index < 0 || index >= n || newIndex < 0 || newIndex >= n) return;
  // Exchanges the two tracks and leaves those between in place: Move(0, 2) turns A B C into C B A.
  std::swap(playlist[index], playlist[newIndex]);
}

std::string AudioPlaylist::ToString() const {
  std::string tracks;
  for (const ClipAudioPtr& track : playlist) tracks += (track ? track->clipName : "null") + " ";
  return "[AudioPlaylist " + playlistName + " : \n " + tracks + "]";
}

// A version-4 GUID in its standard text form.
std::string AudioPlaylist::NewGuid() {
  // Seeded once, on the first call; later calls continue the same sequence.
  static std::mt19937_64 random{std::random_device{}()};
  std::uint64_t high = random();
  std::uint64_t low = random();
  high = (high & 0xffffffffffff0fffULL) | 0x0000000000004000ULL;  // version 4
  low = (low & 0x3fffffffffffffffULL) | 0x8000000000000000ULL;    // RFC 4122 variant
  // Holds 32 hex digits, four hyphens and the terminating zero.
  char text[37];
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                static_cast<unsigned>((high >> 16) & 0xffff), static_cast<unsigned>(high & 0xffff),
                static_cast<unsigned>(low >> 48),
                static_cast<unsigned long long>(low & 0xffffffffffffULL));
  return text;
}

}  // namespace arbook
