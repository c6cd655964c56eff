#pragma once
// A clip library: every named sound (ClipAudio) and named playlist (AudioPlaylist) of a sound set,
// found by name once initialised. The audio manager holds the app's main library; a battle
// character holds its own and draws varied sounds from it with GetClip.
//
// Invariant: a name means one thing. Clip names are unique among clips, playlist names among
// playlists, and no clip shares a name with a playlist (exact, case-sensitive comparisons). A
// library that breaks it does not initialise: Initialize() logs one error line listing the
// duplicate names and leaves the lookups empty.
//
// File format (content/audio/..., loaded by resource path without extension):
//   {"uniqueCounter": 0,
//    "clips": [{"clipName": "Fly", "audioClip": "audio/sounds/Fly", "audioSet": {AudioSet}}],
//    "playlists": [{"playlistName": "attack", "option": "continuousRandom", "startTrack": 0,
//                   "fadeTime": 0, "crossFade": false, "tracks": ["attack1", "attack2"]}]}
// Tracks name clips of the same file; a name that matches no clip is kept as a missing entry and
// reported when loaded. Holders get their own copy of the library (lookups, counter, run-time
// playlists); the ClipAudio objects and the decoded clips are shared.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "audio/AudioPlaylist.h"
#include "audio/ClipAudio.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Resources.h"

namespace arbook {

// Lookups by std::string_view without building a string.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
template <class V>
using NameMap = std::unordered_map<std::string, V, NameHash, std::equal_to<>>;

class ClipsLibrary {
 public:
  std::string name;  // resource path, or a name for messages
  std::vector<ClipAudioPtr> clipsList;
  std::vector<std::shared_ptr<AudioPlaylist>> playlistList;
  NameMap<ClipAudioPtr> clips;                        // built by Initialize
  NameMap<std::shared_ptr<AudioPlaylist>> playlists;  // built by Initialize, plus run-time ones
  int uniqueCounter = 0;                              // last number handed out by the checks

  // Rebuilds both lookups from the lists. False (and one error line) when names repeat.
  bool Initialize();
  // The names that break the invariant, each once, in list order.
  std::vector<std::string> DuplicateNames() const;

  // The clip of that name; else a random track of the playlist of that name; else none.
  ClipAudioPtr GetClip(std::string_view clipName) const;
  ClipAudioPtr FindClip(std::string_view clipName) const;
  std::shared_ptr<AudioPlaylist> FindPlaylist(std::string_view playlistName) const;

  // Authoring helpers.
  std::string UniqueCounter();  // the next counter value, as decimal text
  std::string CheckUniqueClipName(std::string_view nameToCheck);
  std::string CheckUniquePlaylistName(std::string_view nameToCheck);
  // Removes from every playlist each track that names no clip of clipsList (and missing entries).
  void CheckPlaylistIntegrity();

  // Reading and writing the file format. fromJson throws std::runtime_error on a malformed file;
  // clips are loaded through the engine's resources.
  static std::shared_ptr<ClipsLibrary> fromJson(const nlohmann::json& j, std::string libraryName);
  nlohmann::json toJson() const;
  // A fresh copy of the library at that resource path (decoded once, cached by the engine), or
  // none when there is no such library (logged).
  static std::shared_ptr<ClipsLibrary> Load(std::string_view resourcePath);
};

using ClipsLibraryPtr = std::shared_ptr<ClipsLibrary>;

}  // namespace arbook

template <>
struct eng::ResourceKind<arbook::ClipsLibrary> {
  static std::vector<std::string> extensions() { return {".json"}; }
  static std::shared_ptr<arbook::ClipsLibrary> load(const std::filesystem::path& file);
};

// A library field is written in scene data as its resource path.
template <>
struct eng::FieldCodec<arbook::ClipsLibraryPtr> {
  static std::string typeName() { return "clips library"; }
  static Json toJson(const arbook::ClipsLibraryPtr& library);
  static void fromJson(const Json& j, arbook::ClipsLibraryPtr& library, RefContext&);
};
