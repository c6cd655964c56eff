// make_audio_content CONTENT_DIR: writes the app's sounds as Ogg Vorbis under
// CONTENT_DIR/audio/<folder>/ and their clip libraries as CONTENT_DIR/audio/<name>.json (the
// characters' under CONTENT_DIR/audio/Characters/). Refuses a set whose names repeat.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>

#include "Sounds.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace audiotool;

namespace {

constexpr double kQuality = 0.25;  // Vorbis quality 0..1: small files, clean enough for effects

// Clips and playlists share one set of names, so a playlist may not be called like a clip either.
// Two clips of the same name would also write to the same file, the second replacing the first.
void checkUnique(const SoundSet& set) {
  std::set<std::string> names;
  for (const Sound& s : set.sounds)
    if (!names.insert(s.clipName).second) throw std::runtime_error(set.name + ": " + s.clipName);
  for (const Playlist& p : set.playlists)
    if (!names.insert(p.playlistName).second)
      throw std::runtime_error(set.name + ": " + p.playlistName);
}

void write(const SoundSet& set, const fs::path& audioDir, const fs::path& libraryFile) {
  // Checked before anything is written, so a refused set leaves no files of its own; sets written
  // earlier in the run remain.
  checkUnique(set);
  fs::create_directories(audioDir / set.folder);
  json clips = json::array();
  for (const Sound& s : set.sounds) {
    writeOgg(audioDir / set.folder / (s.clipName + ".ogg"), s.samples, kQuality);
    // The clip path is relative to the content folder, uses forward slashes and has no extension:
    // the TRex's attack1 becomes audio/Characters/TRex/attack1.
    clips.push_back({{"clipName", s.clipName},
                     {"audioClip", "audio/" + set.folder + "/" + s.clipName},
                     {"audioSet", s.audioSet}});
    std::cout << set.folder << "/" << s.clipName << ".ogg  " << seconds(s.samples) << " s\n";
  }
  // Starts as an array, so a set without playlists is written with an empty list rather than null.
  json playlists = json::array();
  for (const Playlist& p : set.playlists)
    playlists.push_back({{"playlistName", p.playlistName},
                         {"option", p.option},
                         {"startTrack", 0},
                         {"fadeTime", 0},
                         {"crossFade", false},
                         {"tracks", p.tracks}});
  fs::create_directories(libraryFile.parent_path());
  // The library comes after its sounds, so if an encoding throws, no new library is written that
  // lists missing clips.
  std::ofstream out(libraryFile);
  out << json{{"uniqueCounter", 0}, {"clips", clips}, {"playlists", playlists}}.dump(2) << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_audio_content CONTENT_DIR\n";
    // Wrong usage exits with 2, a failure during the work with 1. The first exception ends the
    // run, and the remaining sets are not written.
    return 2;
  }
  try {
    const fs::path audioDir = fs::path(argv[1]) / "audio";
    write(mainSounds(), audioDir, audioDir / "MainClipsLibrary.json");
    write(minigameSounds(), audioDir, audioDir / "Minigames.json");
    for (const CharacterVoice& voice : characters())
      write(characterSounds(voice), audioDir, audioDir / "Characters" / (voice.name + ".json"));
  } catch (const std::exception& e) {
    std::cerr << "make_audio_content: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
