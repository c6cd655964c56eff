#pragma once
// The sounds the app ships: the main library's (played by literal name) and one sound set per
// battle character. Each sound is a recipe over the synthesiser; the random seed is fixed, so a
// run of the tool writes the same sounds every time.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Synth.h"

namespace audiotool {

struct Sound {
  std::string clipName;
  Buffer samples;
  nlohmann::json audioSet;  // the library's audio set for the clip
};

struct Playlist {
  std::string playlistName;
  std::string option;
  std::vector<std::string> tracks;
};

struct SoundSet {
  std::string name;    // library file name ("MainClipsLibrary", "TRex")
  std::string folder;  // folder of its sound files, below content/audio
  std::vector<Sound> sounds;
  std::vector<Playlist> playlists;
};

SoundSet mainSounds();
// The mini-games' own (MinigameSounds.cpp), a library of their own: "Minigames".
SoundSet minigameSounds();

struct CharacterVoice {
  std::string name;
  double base;   // Hz of the voice
  double growl;  // saturation of attacks, roars and death
};
const std::vector<CharacterVoice>& characters();
SoundSet characterSounds(const CharacterVoice& voice);

}  // namespace audiotool
