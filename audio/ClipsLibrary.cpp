/*
 * Builds clip libraries from JSON, answers lookups by name and writes the lists back. The resource
 * loader goes through fromJson, which reads clips before playlists because tracks are resolved
 * against the clips already read. The ordered lists are what saving and the name checks work from,
 * while the hash lookups are derived from them. Loading does not fill the lookups, so a holder has
 * to call Initialize before names can be found. Structural errors in a file throw and are logged
 * by the resource loader, whereas a missing audio file or track only warns.
 */
#include "audio/ClipsLibrary.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "audio/AudioRandom.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/JsonDocument.h"
#include "platform/engine/Log.h"

namespace arbook {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

// Counts in the list, not in the lookup, so the name checks also work before Initialize; null
// entries are skipped.
int countClips(const std::vector<ClipAudioPtr>& list, std::string_view name) {
  return static_cast<int>(std::count_if(
      list.begin(), list.end(), [&](const ClipAudioPtr& c) { return c && c->clipName == name; }));
}

int countPlaylists(const std::vector<std::shared_ptr<AudioPlaylist>>& list, std::string_view name) {
  return static_cast<int>(std::count_if(
      list.begin(), list.end(),
      [&](const std::shared_ptr<AudioPlaylist>& p) { return p && p->playlistName == name; }));
}

// Rejecting unknown keys makes a misspelt one such as "startTrak" stop the load instead of quietly
// leaving the default in place.
void checkKeys(const json& object, std::initializer_list<const char*> known,
               const std::string& what) {
  for (const auto& item : object.items()) {
    const std::string& key = item.key();
    if (std::none_of(known.begin(), known.end(), [&](const char* k) { return key == k; }))
      throw std::runtime_error(what + " has no key \"" + key + "\"");
  }
}

// An absent key and an explicit null both give the fallback. A codec error is rethrown with its
// owner and key in front, as in: clip "Fly", "audioSet": ..., so that the log leads to the entry.
template <class T>
T read(const json& object, const char* key, T fallback, const std::string& what) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return fallback;
  T value = fallback;
  eng::GlobalRefContext refs;
  try {
    eng::FieldCodec<T>::fromJson(*it, value, refs);
  } catch (const eng::FieldError& e) {
    throw std::runtime_error(what + ", \"" + key + "\": " + e.what());
  }
  return value;
}

ClipAudioPtr clipFromJson(const json& j, const std::string& libraryName) {
  if (!j.is_object()) throw std::runtime_error("a clip is a JSON object, got " + j.dump());
  auto clip = std::make_shared<ClipAudio>();
  // The name is read before the keys are checked so that the messages below can say which clip
  // they mean.
  clip->clipName = read<std::string>(j, "clipName", "", "a clip");
  const std::string what = "clip \"" + clip->clipName + "\"";
  checkKeys(j, {"clipName", "audioClip", "audioSet"}, what);
  clip->audioSet = read<AudioSet>(j, "audioSet", AudioSet(), what);
  const std::string path = read<std::string>(j, "audioClip", "", what);
  if (!path.empty()) {
    // A path that does not load only warns: the clip stays in the library with a null audioClip,
    // so its name still resolves and tracks can refer to it.
    clip->audioClip = eng::Resources::load<eng::AudioClip>(path);
    if (!clip->audioClip)
      eng::Log::warning("ClipsLibrary " + libraryName + ": " + what + " has no audio file at \"" +
                        path + "\"");
  }
  return clip;
}

// Needs library.clipsList to be complete, since tracks become pointers to the clips found there.
std::shared_ptr<AudioPlaylist> playlistFromJson(const json& j, const ClipsLibrary& library) {
  if (!j.is_object()) throw std::runtime_error("a playlist is a JSON object, got " + j.dump());
  auto list =
      std::make_shared<AudioPlaylist>(read<std::string>(j, "playlistName", "", "a playlist"));
  const std::string what = "playlist \"" + list->playlistName + "\"";
  checkKeys(j, {"playlistName", "option", "startTrack", "fadeTime", "crossFade", "tracks"}, what);
  list->option = read<PlaylistOption>(j, "option", PlaylistOption::onceContinuous, what);
  list->startTrack = read<int>(j, "startTrack", 0, what);
  list->fadeTime = read<float>(j, "fadeTime", 0.0f, what);
  list->crossFade = read<bool>(j, "crossFade", false, what);
  for (const std::string& trackName : read<std::vector<std::string>>(j, "tracks", {}, what)) {
    // A linear search, because the lookup is not built yet. The entries come from clipFromJson,
    // which does not return null, so c needs no check.
    auto it = std::find_if(library.clipsList.begin(), library.clipsList.end(),
                           [&](const ClipAudioPtr& c) { return c->clipName == trackName; });
    if (it == library.clipsList.end())
      eng::Log::warning("ClipsLibrary " + library.name + ": " + what + " names no clip \"" +
                        trackName + "\"");
    // The null holds the place of the missing track, so the later tracks and startTrack keep the
    // positions they have in the file.
    list->playlist.push_back(it == library.clipsList.end() ? nullptr : *it);
  }
  return list;
}

// The resource path of a file inside the content folder, without its extension.
std::string resourcePathOf(const fs::path& file) {
  std::error_code ec;
  fs::path relative =
      fs::relative(fs::weakly_canonical(file, ec), eng::currentResources().root(), ec);
  if (ec || relative.empty()) return file.stem().string();
  return relative.replace_extension().generic_string();
}

}  // namespace

// Clip and playlist names go into one list, so a clip and a playlist that share a name count as a
// repeat. Clips "Fly", "Roar" and a playlist "Fly" give just "Fly".
std::vector<std::string> ClipsLibrary::DuplicateNames() const {
  std::vector<std::string> names;
  for (const ClipAudioPtr& c : clipsList)
    if (c) names.push_back(c->clipName);
  for (const auto& p : playlistList)
    if (p) names.push_back(p->playlistName);
  std::vector<std::string> duplicates;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const bool repeated = std::count(names.begin(), names.end(), names[i]) > 1;
    const bool listed =
        std::find(duplicates.begin(), duplicates.end(), names[i]) != duplicates.end();
    if (repeated && !listed) duplicates.push_back(names[i]);
  }
  return duplicates;
}

// The lookups are emptied before the check, so a failed call leaves no stale names behind. Calling
// it again also drops playlists that were added to the lookup alone at run time.
bool ClipsLibrary::Initialize() {
  clips.clear();
  playlists.clear();
  if (std::vector<std::string> duplicates = DuplicateNames(); !duplicates.empty()) {
    eng::Log::error("ClipsLibrary " + name +
                    " cannot be initialised, duplicate names: " + joined(duplicates));
    return false;
  }
  for (const ClipAudioPtr& c : clipsList)
    if (c) clips.emplace(c->clipName, c);
  for (const auto& p : playlistList)
    if (p) playlists.emplace(p->playlistName, p);
  return true;
}

ClipAudioPtr ClipsLibrary::FindClip(std::string_view clipName) const {
  auto it = clips.find(clipName);
  return it == clips.end() ? nullptr : it->second;
}

std::shared_ptr<AudioPlaylist> ClipsLibrary::FindPlaylist(std::string_view playlistName) const {
  auto it = playlists.find(playlistName);
  return it == playlists.end() ? nullptr : it->second;
}

// A track is drawn anew on every call, without regard to the playlist's option or startTrack. The
// result can be null even for a known playlist, when the draw lands on a missing entry.
ClipAudioPtr ClipsLibrary::GetClip(std::string_view clipName) const {
  if (ClipAudioPtr clip = FindClip(clipName)) return clip;
  std::shared_ptr<AudioPlaylist> list = FindPlaylist(clipName);
  if (!list || list->playlist.empty()) return nullptr;
  return list->playlist[AudioRandom::Range(static_cast<int>(list->playlist.size()))];
}

// Counts up before use, so a counter of 0 hands out "1". The value is saved with the library,
// which lets numbering continue after a reload.
std::string ClipsLibrary::UniqueCounter() {
  return std::to_string(++uniqueCounter);
}

// Call this before the clip is added to clipsList, because its own entry would count as taken.
// With "Fly" in use and the counter at 4, the result is "Fly5".
std::string ClipsLibrary::CheckUniqueClipName(std::string_view nameToCheck) {
  if (nameToCheck.empty()) return UniqueCounter();
  const bool free =
      countPlaylists(playlistList, nameToCheck) == 0 && countClips(clipsList, nameToCheck) == 0;
  if (free) return std::string(nameToCheck);
  return std::string(nameToCheck) + UniqueCounter();
}

std::string ClipsLibrary::CheckUniquePlaylistName(std::string_view nameToCheck) {
  if (nameToCheck.empty()) return UniqueCounter();
  // The playlist being named is in the list already: one playlist of that name is itself.
  const bool free =
      countClips(clipsList, nameToCheck) == 0 && countPlaylists(playlistList, nameToCheck) <= 1;
  if (free) return std::string(nameToCheck);
  return std::string(nameToCheck) + UniqueCounter();
}

void ClipsLibrary::CheckPlaylistIntegrity() {
  for (const auto& list : playlistList) {
    if (!list) continue;
    auto& tracks = list->playlist;
    for (std::size_t i = 0; i < tracks.size();) {
      // After an erase the next track slides into position i, so i advances only when a track is
      // kept. Tracks are matched by name, not by pointer.
      if (!tracks[i] || countClips(clipsList, tracks[i]->clipName) == 0)
        tracks.erase(tracks.begin() + static_cast<std::ptrdiff_t>(i));
      else
        ++i;
    }
  }
}

// Duplicate names are not rejected here; Initialize reports them. Clips must be read first, or
// every track would be taken for a missing one.
std::shared_ptr<ClipsLibrary> ClipsLibrary::fromJson(const json& j, std::string libraryName) {
  if (!j.is_object()) throw std::runtime_error("a clips library is a JSON object");
  checkKeys(j, {"uniqueCounter", "clips", "playlists"}, "a clips library");
  auto library = std::make_shared<ClipsLibrary>();
  library->name = std::move(libraryName);
  library->uniqueCounter = read<int>(j, "uniqueCounter", 0, "a clips library");
  if (auto it = j.find("clips"); it != j.end()) {
    if (!it->is_array()) throw std::runtime_error("\"clips\" is a list");
    for (const json& c : *it) library->clipsList.push_back(clipFromJson(c, library->name));
  }
  if (auto it = j.find("playlists"); it != j.end()) {
    if (!it->is_array()) throw std::runtime_error("\"playlists\" is a list");
    for (const json& p : *it) library->playlistList.push_back(playlistFromJson(p, *library));
  }
  return library;
}

json ClipsLibrary::toJson() const {
  json clipsJson = json::array();
  for (const ClipAudioPtr& c : clipsList) {
    if (!c) continue;
    json entry{{"clipName", c->clipName},
               {"audioSet", eng::FieldCodec<AudioSet>::toJson(c->audioSet)}};
    // A clip without audio, or whose audio has no resource path, is written as null, which read
    // treats like an absent key when the file is loaded again.
    entry["audioClip"] = c->audioClip && !c->audioClip->resourcePath().empty()
                             ? json(c->audioClip->resourcePath())
                             : json(nullptr);
    clipsJson.push_back(std::move(entry));
  }
  json playlistsJson = json::array();
  for (const auto& p : playlistList) {
    if (!p) continue;
    json tracks = json::array();
    for (const ClipAudioPtr& t : p->playlist)
      if (t) tracks.push_back(t->clipName);
    playlistsJson.push_back({{"playlistName", p->playlistName},
                             {"option", eng::FieldCodec<PlaylistOption>::toJson(p->option)},
                             {"startTrack", p->startTrack},
                             {"fadeTime", p->fadeTime},
                             {"crossFade", p->crossFade},
                             {"tracks", std::move(tracks)}});
  }
  return {{"uniqueCounter", uniqueCounter}, {"clips", clipsJson}, {"playlists", playlistsJson}};
}

// The copy is shallow: the vectors, lookups and counter belong to the caller, but the ClipAudio
// and AudioPlaylist objects from the cached library are shared, so editing one of those shows in
// every copy.
std::shared_ptr<ClipsLibrary> ClipsLibrary::Load(std::string_view resourcePath) {
  std::shared_ptr<const ClipsLibrary> asset = eng::Resources::load<ClipsLibrary>(resourcePath);
  if (!asset) {
    eng::Log::error("No clips library at \"" + std::string(resourcePath) + "\"");
    return nullptr;
  }
  return std::make_shared<ClipsLibrary>(*asset);
}

}  // namespace arbook

namespace eng {

// Exceptions end here: a malformed file is logged and becomes null, which Load then treats as a
// library that does not exist.
std::shared_ptr<arbook::ClipsLibrary> ResourceKind<arbook::ClipsLibrary>::load(
    const std::filesystem::path& file) {
  const std::string name = arbook::resourcePathOf(file);
  try {
    return arbook::ClipsLibrary::fromJson(readJsonDocument(file), name);
  } catch (const std::exception& e) {
    Log::error("ClipsLibrary " + name + " cannot be read: " + e.what());
    return nullptr;
  }
}

// The name of a library loaded from a file is its resource path, so the text written here can be
// loaded again.
Json FieldCodec<arbook::ClipsLibraryPtr>::toJson(const arbook::ClipsLibraryPtr& library) {
  if (!library) return nullptr;
  return library->name;
}

// Null clears the field. A path that does not load throws, and by then the field has already been
// set to null.
void FieldCodec<arbook::ClipsLibraryPtr>::fromJson(const Json& j, arbook::ClipsLibraryPtr& library,
                                                   RefContext&) {
  if (j.is_null()) {
    library.reset();
    return;
  }
  if (!j.is_string()) throw FieldError("expected a clips library path, got " + j.dump());
  library = arbook::ClipsLibrary::Load(j.get<std::string>());
  if (!library) throw FieldError("no clips library at \"" + j.get<std::string>() + "\"");
}

}  // namespace eng
