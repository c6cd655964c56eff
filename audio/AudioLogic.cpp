/*
 * Keeps a pool of reusable audio objects and gives each sound they play an id. A static call
 * fetches the single instance and forwards to its underscore method; a play by name is resolved in
 * the clips library, then an object moves from `free` to `used`, is started, recorded in
 * playDictionary and placed. When that object announces its end, ReleaseObject forgets the id,
 * returns the object to `free` and tells the onPlayEnd subscribers. Stops, pauses and fades find
 * their targets through the id map or by scanning `used`. Playing by name needs a clips library,
 * while playing a ClipAudio does not.
 */
#include "audio/AudioLogic.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Config.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"

namespace arbook {

namespace {

// The live objects of a pool list, as a snapshot: stopping one takes it out of the list.
template <class List>
std::vector<AudioObj*> liveObjects(const List& list) {
  // Plain pointers are copied out because an ending play erases its handle from `used`, which
  // would invalidate the iterators of a loop running over that list directly. Handles whose object
  // is gone are left out.
  std::vector<AudioObj*> out;
  out.reserve(list.size());
  for (const eng::Ref<AudioObj>& ref : list)
    if (AudioObj* obj = ref.get()) out.push_back(obj);
  return out;
}

template <class List>
void removeFrom(List& list, const AudioObj& obj) {
  const eng::HandleId id = obj.id();
  // Matches by handle id, and uses the pass to drop handles whose object no longer exists.
  std::erase_if(list, [&](const eng::Ref<AudioObj>& ref) { return ref.id() == id || !ref; });
}

template <class List>
bool contains(const List& list, const AudioObj& obj) {
  const eng::HandleId id = obj.id();
  return std::any_of(list.begin(), list.end(),
                     [&](const eng::Ref<AudioObj>& ref) { return ref.id() == id; });
}

}  // namespace

namespace {

// Runs f; a failure inside is logged as a plain line and gives the neutral result.
template <class R, class F>
R guarded(R neutral, F&& f) {
  // R is fixed by the neutral value, so callers without a real result pass 0 and return a dummy 0
  // from f. Only exceptions derived from std::exception are caught; the log line is written
  // whether or not audioLogicDebug is set.
  try {
    return f();
  } catch (const std::exception& e) {
    eng::Log::info(e.what());
    return neutral;
  }
}

// Turns a channel into an index for pausedChannels and throws outside 0 to kChannelCount - 1, so a
// bad value cannot write past the array. Callers catch the exception.
int channelIndex(Channel channel) {
  const int index = static_cast<int>(channel);
  if (index < 0 || index >= kChannelCount)
    throw std::out_of_range("AudioLogic: there is no channel " + std::to_string(index));
  return index;
}

// Makes a string so that messages can be joined with +, which std::string does not offer for a
// string_view.
std::string str(std::string_view s) {
  return std::string(s);
}

}  // namespace

// ---- Class-level operations
// ----------------------------------------------------------------------

AudioLogic::PlayEndEvent& AudioLogic::onPlayEnd() {
  // Fetched without Instance(), unlike the operations below, because the event does not live in
  // the manager object.
  return ClassData<PlayEndEvent>();
}

// The three forms differ only in the Placement they build. A non-null emitter wins in Place, so
// the position beside it is left at its default; the trailing nullopt means no delay.
int AudioLogic::Play(std::string_view clip, float fadeInTime, bool loop, const AudioSet* set) {
  AudioLogic* self = Instance();
  return self ? self->_Play(clip, self->here(), fadeInTime, loop, set, std::nullopt) : 0;
}
int AudioLogic::Play(std::string_view clip, eng::Transform& emitter, float fadeInTime, bool loop,
                     const AudioSet* set) {
  AudioLogic* self = Instance();
  return self ? self->_Play(clip, {&emitter, {}}, fadeInTime, loop, set, std::nullopt) : 0;
}
int AudioLogic::Play(std::string_view clip, glm::vec3 position, float fadeInTime, bool loop,
                     const AudioSet* set) {
  AudioLogic* self = Instance();
  return self ? self->_Play(clip, {nullptr, position}, fadeInTime, loop, set, std::nullopt) : 0;
}

// A ClipAudio goes straight to _PlayClip without a library lookup, so it plays even when no clips
// library is set.
int AudioLogic::Play(const ClipAudioPtr& clip, float fadeInTime, bool loop, const AudioSet* set,
                     std::optional<float> after) {
  AudioLogic* self = Instance();
  return self ? self->_PlayClip(clip, self->here(), fadeInTime, loop, set, after) : 0;
}
int AudioLogic::Play(const ClipAudioPtr& clip, eng::Transform& emitter, float fadeInTime, bool loop,
                     const AudioSet* set, std::optional<float> after) {
  AudioLogic* self = Instance();
  return self ? self->_PlayClip(clip, {&emitter, {}}, fadeInTime, loop, set, after) : 0;
}
int AudioLogic::Play(const ClipAudioPtr& clip, glm::vec3 position, float fadeInTime, bool loop,
                     const AudioSet* set, std::optional<float> after) {
  AudioLogic* self = Instance();
  return self ? self->_PlayClip(clip, {nullptr, position}, fadeInTime, loop, set, after) : 0;
}

int AudioLogic::PlayCapped(int maxCap, std::string_view clip, float fadeInTime, bool loop,
                           const AudioSet* set) {
  AudioLogic* self = Instance();
  return self ? self->_PlayCapped(maxCap, clip, self->here(), fadeInTime, loop, set) : 0;
}
int AudioLogic::PlayCapped(int maxCap, std::string_view clip, eng::Transform& emitter,
                           float fadeInTime, bool loop, const AudioSet* set) {
  AudioLogic* self = Instance();
  return self ? self->_PlayCapped(maxCap, clip, {&emitter, {}}, fadeInTime, loop, set) : 0;
}
int AudioLogic::PlayCapped(int maxCap, std::string_view clip, glm::vec3 position, float fadeInTime,
                           bool loop, const AudioSet* set) {
  AudioLogic* self = Instance();
  return self ? self->_PlayCapped(maxCap, clip, {nullptr, position}, fadeInTime, loop, set) : 0;
}
int AudioLogic::PlayCapped(int maxCap, const ClipAudioPtr& clip, float fadeInTime, bool loop,
                           const AudioSet* set) {
  AudioLogic* self = Instance();
  return self ? self->_PlayCappedClip(maxCap, clip, self->here(), fadeInTime, loop, set) : 0;
}
int AudioLogic::PlayCapped(int maxCap, const ClipAudioPtr& clip, eng::Transform& emitter,
                           float fadeInTime, bool loop, const AudioSet* set) {
  AudioLogic* self = Instance();
  return self ? self->_PlayCappedClip(maxCap, clip, {&emitter, {}}, fadeInTime, loop, set) : 0;
}
int AudioLogic::PlayCapped(int maxCap, const ClipAudioPtr& clip, glm::vec3 position,
                           float fadeInTime, bool loop, const AudioSet* set) {
  AudioLogic* self = Instance();
  return self ? self->_PlayCappedClip(maxCap, clip, {nullptr, position}, fadeInTime, loop, set) : 0;
}

// Same path as Play by name, with the delay filled in; _Play hands it on to the playlist or clip
// branch, which applies it once the object has been set up.
int AudioLogic::PlayDelayed(float delay, std::string_view clip, float fadeInTime, bool loop,
                            const AudioSet* set) {
  AudioLogic* self = Instance();
  return self ? self->_Play(clip, self->here(), fadeInTime, loop, set, delay) : 0;
}
int AudioLogic::PlayDelayed(float delay, std::string_view clip, eng::Transform& emitter,
                            float fadeInTime, bool loop, const AudioSet* set) {
  AudioLogic* self = Instance();
  return self ? self->_Play(clip, {&emitter, {}}, fadeInTime, loop, set, delay) : 0;
}
int AudioLogic::PlayDelayed(float delay, std::string_view clip, glm::vec3 position,
                            float fadeInTime, bool loop, const AudioSet* set) {
  AudioLogic* self = Instance();
  return self ? self->_Play(clip, {nullptr, position}, fadeInTime, loop, set, delay) : 0;
}

// Stop runs before Play, so when origin and destination have the same name the new play cannot be
// the one faded out. The destination starts even if there was nothing to stop, and the returned id
// is the destination's.
int AudioLogic::CrossFade(int originIDToStop, std::string_view destination, float tFade, bool loop,
                          const AudioSet* set) {
  Stop(originIDToStop, tFade);
  return Play(destination, tFade, loop, set);
}
int AudioLogic::CrossFade(std::string_view origin, std::string_view destination, float tFade,
                          bool loop, const AudioSet* set) {
  Stop(origin, tFade);
  return Play(destination, tFade, loop, set);
}
int AudioLogic::CrossFade(std::string_view origin, std::string_view destination,
                          eng::Transform& emitter, float tFade, bool loop, const AudioSet* set) {
  Stop(origin, tFade);
  return Play(destination, emitter, tFade, loop, set);
}
int AudioLogic::CrossFade(std::string_view origin, std::string_view destination, glm::vec3 pos,
                          float tFade, bool loop, const AudioSet* set) {
  Stop(origin, tFade);
  return Play(destination, pos, tFade, loop, set);
}

void AudioLogic::Stop(std::string_view whatToStop) {
  if (AudioLogic* self = Instance()) self->_Stop(whatToStop, std::nullopt);
}
// Passing a time of 0 is not the same as leaving it out: 0 still goes through the object's fading
// Stop, while nullopt leads to ImmediateStop.
void AudioLogic::Stop(std::string_view whatToStop, float fadeOutTime) {
  if (AudioLogic* self = Instance()) self->_Stop(whatToStop, fadeOutTime);
}
void AudioLogic::Stop(int id) {
  if (AudioLogic* self = Instance()) self->_Stop(id, std::nullopt);
}
void AudioLogic::Stop(int id, float fadeOutTime) {
  if (AudioLogic* self = Instance()) self->_Stop(id, fadeOutTime);
}
void AudioLogic::StopChannel(Channel channel) {
  if (AudioLogic* self = Instance()) self->_StopChannel(channel, std::nullopt);
}
void AudioLogic::StopChannel(Channel channel, float fadeOutTime) {
  if (AudioLogic* self = Instance()) self->_StopChannel(channel, fadeOutTime);
}
void AudioLogic::StopAllAudio(bool exceptMusic) {
  if (AudioLogic* self = Instance()) self->_StopAllAudio(exceptMusic);
}
void AudioLogic::Pause(std::string_view whatToPause) {
  if (AudioLogic* self = Instance()) self->_Pause(whatToPause);
}
void AudioLogic::UnPause(std::string_view whatToUnPause) {
  if (AudioLogic* self = Instance()) self->_UnPause(whatToUnPause);
}
void AudioLogic::PauseChannel(Channel channel) {
  if (AudioLogic* self = Instance()) self->_PauseChannel(channel);
}
void AudioLogic::UnPauseChannel(Channel channel) {
  if (AudioLogic* self = Instance()) self->_UnPauseChannel(channel);
}
void AudioLogic::PauseAllAudio(bool exceptMusic) {
  if (AudioLogic* self = Instance()) self->_PauseAllAudio(exceptMusic);
}
void AudioLogic::UnPauseAllAudio() {
  if (AudioLogic* self = Instance()) self->_UnPauseAllAudio();
}

bool AudioLogic::FadeVolume(int playID, float targetVolume, float fadeTime) {
  AudioLogic* self = Instance();
  return self && self->_FadeVolume(playID, targetVolume, fadeTime);
}
bool AudioLogic::FadeVolume(std::string_view clipName, float targetVolume, float fadeTime) {
  AudioLogic* self = Instance();
  return self && self->_FadeVolume(clipName, targetVolume, fadeTime);
}
bool AudioLogic::FadeVolume(Channel channel, float targetVolume, float fadeTime) {
  AudioLogic* self = Instance();
  return self && self->_FadeVolume(channel, targetVolume, fadeTime);
}

// An id whose object has been destroyed counts as not playing, since RegisteredObject then gives
// null.
bool AudioLogic::IsPlaying(int playID) {
  AudioLogic* self = Instance();
  return self && self->RegisteredObject(playID);
}
// Compare the result with 0 rather than testing for a positive number: ids turn negative once the
// counter has wrapped round.
int AudioLogic::IsPlaying(std::string_view name) {
  AudioLogic* self = Instance();
  if (!self) return 0;
  AudioObj* obj = self->FirstPlaying(name);
  return obj ? obj->playId() : 0;
}

bool AudioLogic::SetPlayingVolume(int playID, float targetVolume) {
  AudioLogic* self = Instance();
  return self && self->_SetPlayingVolume(playID, targetVolume);
}
bool AudioLogic::SetAudioSource(int playID, const AudioSet& audioSet) {
  AudioLogic* self = Instance();
  return self && self->_SetAudioSource(playID, audioSet);
}

ClipAudioPtr AudioLogic::GetClip(std::string_view clipName) {
  AudioLogic* self = Instance();
  return self ? self->_GetClip(clipName) : nullptr;
}
std::shared_ptr<AudioPlaylist> AudioLogic::GetPlaylist(std::string_view playlistName) {
  AudioLogic* self = Instance();
  return self ? self->_GetPlaylist(playlistName) : nullptr;
}

std::shared_ptr<AudioPlaylist> AudioLogic::CreatePlaylist(std::string_view playlistName,
                                                          std::string_view clipNamePrefix) {
  AudioLogic* self = Instance();
  return self ? self->_CreatePlaylist(playlistName, clipNamePrefix) : nullptr;
}
std::shared_ptr<AudioPlaylist> AudioLogic::CreatePlaylist(
    std::string_view playlistName, const std::vector<std::string>& playlistString) {
  AudioLogic* self = Instance();
  return self ? self->_CreatePlaylist(playlistName, playlistString) : nullptr;
}

bool AudioLogic::LoadClipsLibraryFromResources(std::string_view clipsLibraryPath) {
  AudioLogic* self = Instance();
  return self && self->_LoadClipsLibraryFromResources(clipsLibraryPath);
}

// ---- Volumes
// -------------------------------------------------------------------------------------

void AudioLogic::SetVolume(float value) {
  // Out-of-range input is pulled to the nearest end, so 1.4 is stored as 1 and -0.2 as 0. The new
  // value is stored before ApplyVolumes, which makes the objects work from it.
  _globalVolume = std::clamp(value, 0.0f, 1.0f);
  ApplyVolumes();
}
void AudioLogic::SetSoundVolume(float value) {
  _soundVolume = std::clamp(value, 0.0f, 1.0f);
  ApplyVolumes();
}
void AudioLogic::SetMusicVolume(float value) {
  _musicVolume = std::clamp(value, 0.0f, 1.0f);
  ApplyVolumes();
}
void AudioLogic::SetVoiceVolume(float value) {
  _voiceVolume = std::clamp(value, 0.0f, 1.0f);
  ApplyVolumes();
}

// Objects in `free` get their volume at their next play.
void AudioLogic::ApplyVolumes() {
  // Writing the unchanged default volume back looks idle, but it makes each object work out its
  // source volume again with the new manager volumes.
  for (AudioObj* obj : liveObjects(used)) obj->setDefaultVolume(obj->defaultVolume());
}

// The factors multiply: with a master volume of 0.5, a music volume of 0.5 and val 0.8, Music
// gives 0.2 and None gives 0.4.
float AudioLogic::NormalizeVolume(float val, Channel channel) const {
  switch (channel) {
    case Channel::Music:
      return _globalVolume * val * _musicVolume;
    case Channel::Voice:
      return _globalVolume * val * _voiceVolume;
    case Channel::Fx:
      return _globalVolume * val * _soundVolume;
    case Channel::None:
      return _globalVolume * val;
  }
  // Reached only by a value that is none of the four enumerators; the master volume plays no part
  // in this result.
  return 1;
}

// Checks the range itself instead of calling channelIndex, so an unknown channel reads as not
// paused and a clip on it can still start.
bool AudioLogic::IsChannelPaused(Channel channel) const {
  const int index = static_cast<int>(channel);
  return index >= 0 && index < kChannelCount && pausedChannels[index];
}

// Uses find, not operator[], so that asking for an unknown id adds no entry. Null means either an
// unknown id or an entry whose object has been destroyed.
AudioObj* AudioLogic::RegisteredObject(int playID) const {
  auto it = playDictionary.find(playID);
  return it == playDictionary.end() ? nullptr : it->second.get();
}

// Counts entries whose object still exists, so the result can be lower than the size of
// playDictionary.
std::size_t AudioLogic::RegisteredPlays() const {
  return static_cast<std::size_t>(std::count_if(playDictionary.begin(), playDictionary.end(),
                                                [](const auto& entry) { return entry.second; }));
}

// ---- Playing
// -------------------------------------------------------------------------------------

AudioLogic::Placement AudioLogic::here() const {
  // The position is read once, at the time of the call; the sound does not follow the manager if
  // it moves later.
  return {nullptr, transform().position()};
}

// Looks for a playlist first, so a playlist hides a clip of the same name. The branches guard
// themselves; the guard here also covers Library() throwing when no library is set, which then
// gives 0.
int AudioLogic::_Play(std::string_view clip, const Placement& where, float fadeInTime, bool loop,
                      const AudioSet* set, std::optional<float> t) {
  return guarded(0, [&] {
    ClipsLibrary& library = Library();
    if (std::shared_ptr<AudioPlaylist> list = library.FindPlaylist(clip))
      return _PlayPlaylist(list, where, fadeInTime, set, t);
    if (ClipAudioPtr found = library.FindClip(clip))
      return _PlayClip(found, where, fadeInTime, loop, set, t);
    DebugWarning("Cannot play " + str(clip) + ". It doesn't exists in ClipsLibrary or Playlists.");
    return 0;
  });
}

int AudioLogic::_PlayClip(const ClipAudioPtr& clip, const Placement& where, float fadeInTime,
                          bool loop, const AudioSet* set, std::optional<float> after) {
  // A null clip is turned away before the pool is touched, so no object is taken and no id is used
  // up.
  if (!clip) return 0;
  return guarded(0, [&] {
    // From here the object counts as used, so name searches and PlayCapped's count can already see
    // it.
    AudioObj& obj = GetObject();
    const int id = NextPlayId();
    if (audioLogicDebug) obj.sceneObject().setName(std::to_string(id));
    obj.Play(id, clip, fadeInTime, loop, set);
    playDictionary[id] = eng::Ref<AudioObj>(obj);
    Place(obj, where);
    // Delays an object that Play has already set up, which is why the id can be looked up and
    // stopped during the wait.
    if (after) obj.PlayAfter(*after);
    // Comes last so that it holds the play whether it was delayed or not. The clip's own channel
    // decides, not the one in the `set` override.
    if (IsChannelPaused(clip->audioSet.channel)) obj.Pause();
    return id;
  });
}

int AudioLogic::_PlayPlaylist(const std::shared_ptr<AudioPlaylist>& list, const Placement& where,
                              float fadeInTime, const AudioSet* set, std::optional<float> after) {
  return guarded(0, [&] {
    AudioObj& obj = GetObject();
    const int id = NextPlayId();
    // The fade time is stored on the shared playlist rather than on the object, and has to be
    // there before PlayPlaylist starts the first track.
    list->fadeTime = fadeInTime;
    if (!obj.PlayPlaylist(id, list, set)) {
      // Nothing to play: back to `free` as at the end of a play.
      removeFrom(used, obj);
      // Done by hand because the id has not been put in playDictionary yet; ReleaseObject would
      // only log a warning and leave the object in `used`.
      free.emplace_back(obj);
      // Plays looks at the playlist before the clip, so an idle object should not keep one it is
      // no longer playing.
      obj._playlist.reset();
      // Subscribers are told even though nothing sounded. The id they get was handed to no caller,
      // because the caller receives 0.
      onPlayEnd().raise(id, list->playlistName);
      return 0;
    }
    if (audioLogicDebug) obj.sceneObject().setName(std::to_string(id));
    playDictionary[id] = eng::Ref<AudioObj>(obj);
    Place(obj, where);
    if (after) obj.PlayAfter(*after);
    return id;
  });
}

int AudioLogic::_PlayCapped(int maxCap, std::string_view clip, const Placement& where,
                            float fadeInTime, bool loop, const AudioSet* set) {
  // With a cap of 2, the third request gives 0 while two are in `used`. A cap of 0 or less refuses
  // every play, since the count is never negative.
  if (HowManyArePlaying(clip) >= maxCap) return 0;
  return _Play(clip, where, fadeInTime, loop, set, std::nullopt);
}

int AudioLogic::_PlayCappedClip(int maxCap, const ClipAudioPtr& clip, const Placement& where,
                                float fadeInTime, bool loop, const AudioSet* set) {
  // The count goes by clip name, not by pointer, so two ClipAudio objects with the same name share
  // one cap.
  if (!clip || HowManyArePlaying(clip->clipName) >= maxCap) return 0;
  return _PlayClip(clip, where, fadeInTime, loop, set, std::nullopt);
}

// Objects are reused, so both branches must settle the follow state; without clearing `follow`, an
// object could go on tracking the emitter of its previous play.
void AudioLogic::Place(AudioObj& obj, const Placement& where) {
  if (where.emitter) {
    obj.StartFollow(*where.emitter);  // reaches the emitter at its next update
  } else {
    obj.transform().setPosition(where.position);
    obj.follow = false;
  }
}

int AudioLogic::NextPlayId(int last) {
  // Wrapping here keeps last + 1 from overflowing a signed int. From -2147483647 the ids climb
  // back to -1, and the one after that is 1.
  if (last >= INT_MAX - 1) return -INT_MAX;
  const int next = last + 1;
  return next == 0 ? 1 : next;  // 0 means "nothing played"
}

// The counter moves on even when the play then fails, so a spent id is not given out again before
// the numbers wrap.
int AudioLogic::NextPlayId() {
  _playID = NextPlayId(_playID);
  return _playID;
}

// ---- Stopping, pausing, fading
// ---------------------------------------------------------------------

bool AudioLogic::Plays(const AudioObj& obj, std::string_view name) {
  // An object with a playlist answers only to the playlist's name. If playlist "Birds" is on its
  // track "Robin", this is true for "Birds" and false for "Robin", so stops and caps by clip name
  // pass it by.
  if (obj.playlist()) return obj.playlist()->playlistName == name;
  return obj.clip() && obj.clip()->clipName == name;
}

AudioObj* AudioLogic::FirstPlaying(std::string_view name) const {
  // Objects join `used` at the end and removals keep the order, so the match returned is the one
  // that has been in the list longest.
  for (AudioObj* obj : liveObjects(used))
    if (Plays(*obj, name)) return obj;
  return nullptr;
}

// Walks the handles without a snapshot, since nothing is stopped during the count; handles with no
// object left are skipped.
int AudioLogic::HowManyArePlaying(std::string_view name) const {
  return static_cast<int>(
      std::count_if(used.begin(), used.end(), [&](const eng::Ref<AudioObj>& ref) {
        const AudioObj* obj = ref.get();
        return obj && Plays(*obj, name);
      }));
}

// The playlist counters are reset before either kind of stop. Without a fade time, an object in
// state none is left alone; with one, the object's own Stop decides what to do.
void AudioLogic::StopObject(AudioObj& obj, std::optional<float> fadeOutTime) {
  if (obj.playlist()) obj.ResetPlaylistCounters();
  if (!fadeOutTime) {
    if (obj.State() != AudioState::none) obj.ImmediateStop();
  } else {
    obj.Stop(*fadeOutTime);
  }
}

// Stops one object per call, so when several play the same name, further calls are needed for the
// rest. A name that is not playing only causes a debug warning.
void AudioLogic::_Stop(std::string_view whatToStop, std::optional<float> fadeOutTime) {
  guarded(0, [&] {
    if (AudioObj* obj = FirstPlaying(whatToStop))
      StopObject(*obj, fadeOutTime);
    else
      DebugWarning("No audio to stop or " + str(whatToStop) +
                   " not exists in CLipsLibrary or Playlists");
    return 0;
  });
}

// Has its own catch instead of guarded so that the warning can name the id. The exception text is
// always logged, the warning only in debug mode.
void AudioLogic::_Stop(int id, std::optional<float> fadeOutTime) {
  try {
    if (AudioObj* obj = RegisteredObject(id)) StopObject(*obj, fadeOutTime);
  } catch (const std::exception& e) {
    eng::Log::info(e.what());
    DebugWarning("Error trying to stop the playID " + std::to_string(id));
  }
}

void AudioLogic::_StopChannel(Channel channel, std::optional<float> fadeOutTime) {
  guarded(0, [&] {
    for (AudioObj* obj : liveObjects(used))
      if (obj->channel == channel) StopObject(*obj, fadeOutTime);
    return 0;
  });
}

// Leaves pausedChannels as it is, so a channel paused earlier still holds the clips started on it
// after this call.
void AudioLogic::_StopAllAudio(bool exceptMusic) {
  try {
    for (AudioObj* obj : liveObjects(used))
      if (!(exceptMusic && obj->channel == Channel::Music)) StopObject(*obj, std::nullopt);
  } catch (const std::exception& e) {
    eng::Log::info(e.what());
    Debug("Error trying to stop all the audio source ");
  }
}

void AudioLogic::_Pause(std::string_view whatToPause) {
  guarded(0, [&] {
    if (AudioObj* obj = FirstPlaying(whatToPause))
      obj->Pause();
    else
      DebugWarning("No audio to stop or " + str(whatToPause) +
                   " not exists in CLipsLibrary or Playlists");
    return 0;
  });
}

void AudioLogic::_UnPause(std::string_view whatToUnPause) {
  guarded(0, [&] {
    if (AudioObj* obj = FirstPlaying(whatToUnPause))
      obj->UnPause();
    else
      DebugWarning("No audio to stop or " + str(whatToUnPause) +
                   " not exists in CLipsLibrary or Playlists");
    return 0;
  });
}

void AudioLogic::_PauseChannel(Channel channel) {
  try {
    // The flag is set first and stays set, so _PlayClip also pauses clips started later on this
    // channel. A bad channel throws here, before any object is touched.
    pausedChannels[channelIndex(channel)] = true;
    for (AudioObj* obj : liveObjects(used))
      if (obj->channel == channel) obj->Pause();
  } catch (const std::exception& e) {
    eng::Log::info(e.what());
    DebugWarning("No audio to pause in channel: " + toString(channel));
  }
}

void AudioLogic::_UnPauseChannel(Channel channel) {
  try {
    // Clearing the flag matters even when nothing is playing; otherwise clips started later on
    // this channel would still begin paused.
    pausedChannels[channelIndex(channel)] = false;
    for (AudioObj* obj : liveObjects(used))
      if (obj->channel == channel) obj->UnPause();
  } catch (const std::exception& e) {
    eng::Log::info(e.what());
    DebugWarning("No audio to unpause in channel: " + toString(channel));
  }
}

void AudioLogic::_PauseAllAudio(bool exceptMusic) {
  try {
    // With exceptMusic the Music flag is left as it was, so music that had already been paused
    // stays paused.
    if (!exceptMusic) _PauseChannel(Channel::Music);
    _PauseChannel(Channel::Fx);
    _PauseChannel(Channel::Voice);
    _PauseChannel(Channel::None);
  } catch (const std::exception& e) {
    eng::Log::info(e.what());
    Debug("Error trying to pause all the audio source ");
  }
}

// Clears the flag of all four channels, including one that was paused on its own through
// PauseChannel.
void AudioLogic::_UnPauseAllAudio() {
  guarded(0, [&] {
    _UnPauseChannel(Channel::Music);
    _UnPauseChannel(Channel::Fx);
    _UnPauseChannel(Channel::Voice);
    _UnPauseChannel(Channel::None);
    return 0;
  });
}

// False means either that the id has no live object or that Fade threw, since guarded then gives
// its neutral value.
bool AudioLogic::_FadeVolume(int playID, float targetVolume, float fadeTime) {
  return guarded(false, [&] {
    AudioObj* obj = RegisteredObject(playID);
    if (!obj) {
      DebugWarning("No audio to stop with id " + std::to_string(playID));
      return false;
    }
    obj->Fade(targetVolume, fadeTime);
    return true;
  });
}

bool AudioLogic::_FadeVolume(std::string_view clipName, float targetVolume, float fadeTime) {
  return guarded(false, [&] {
    AudioObj* obj = FirstPlaying(clipName);
    if (!obj) {
      DebugWarning("No audio to stop or " + str(clipName) +
                   " not exists in ClipsLibrary or Playlists");
      return false;
    }
    obj->Fade(targetVolume, fadeTime);
    return true;
  });
}

bool AudioLogic::_FadeVolume(Channel channel, float targetVolume, float fadeTime) {
  return guarded(false, [&] {
    // Matches the object's current channel; a channel without objects makes this loop do nothing
    // and the result is still true.
    for (AudioObj* obj : liveObjects(used))
      if (obj->channel == channel) obj->Fade(targetVolume, fadeTime);
    return true;
  });
}

bool AudioLogic::_SetPlayingVolume(int playID, float targetVolume) {
  // Neither this method nor _SetAudioSource runs inside guarded, so an exception thrown by the
  // object reaches the caller.
  AudioObj* obj = RegisteredObject(playID);
  if (!obj) return false;
  obj->SetVolume(targetVolume);
  return true;
}

bool AudioLogic::_SetAudioSource(int playID, const AudioSet& audioSet) {
  AudioObj* obj = RegisteredObject(playID);
  if (!obj) return false;
  obj->SetAudioSource(audioSet);
  return true;
}

// ---- Library
// -------------------------------------------------------------------------------------

ClipsLibrary& AudioLogic::Library() const {
  // Callers run inside guarded, which turns this exception into a log line and a result of 0 or
  // null. New callers need the same protection.
  if (!clipsLibrary) throw std::runtime_error("AudioLogic has no clips library");
  return *clipsLibrary;
}

ClipAudioPtr AudioLogic::_GetClip(std::string_view clipName) const {
  return guarded(ClipAudioPtr(), [&] { return Library().FindClip(clipName); });
}

std::shared_ptr<AudioPlaylist> AudioLogic::_GetPlaylist(std::string_view playlistName) const {
  return guarded(std::shared_ptr<AudioPlaylist>(),
                 [&] { return Library().FindPlaylist(playlistName); });
}

// Puts the list into the library's own map, where FindPlaylist and so Play by name can reach it.
// An overwritten playlist lives on only while something else holds a pointer to it. Library() can
// throw, so call this inside guarded.
std::shared_ptr<AudioPlaylist> AudioLogic::AddRuntimePlaylist(std::shared_ptr<AudioPlaylist> list) {
  ClipsLibrary& library = Library();
  auto it = library.playlists.find(std::string_view(list->playlistName));
  if (it != library.playlists.end()) {
    DebugWarning("Playlist with name " + list->playlistName + " already exists. Overwriting!");
    it->second = list;
  } else {
    library.playlists.emplace(list->playlistName, list);
  }
  return list;
}

std::shared_ptr<AudioPlaylist> AudioLogic::_CreatePlaylist(std::string_view playlistName,
                                                           std::string_view clipNamePrefix) {
  return guarded(std::shared_ptr<AudioPlaylist>(), [&]() -> std::shared_ptr<AudioPlaylist> {
    ClipsLibrary& library = Library();
    std::vector<ClipAudioPtr> collected;
    // A playlist with a clip's name would hide that clip from Play, so nothing is collected then
    // and the empty check below rejects the call. The match is case-sensitive: the prefix "step"
    // takes "step1" and "step2" but not "Step3".
    if (!library.FindClip(playlistName))
      for (const ClipAudioPtr& clip : library.clipsList)
        if (clip && std::string_view(clip->clipName).starts_with(clipNamePrefix))
          collected.push_back(clip);
    if (collected.empty()) {
      DebugWarning(str(playlistName) +
                   " playlist creation went wrong. The name is already taken by a ClipAudio in "
                   "the ClipsLibrary");
      return nullptr;
    }
    return AddRuntimePlaylist(std::make_shared<AudioPlaylist>(str(playlistName), collected));
  });
}

std::shared_ptr<AudioPlaylist> AudioLogic::_CreatePlaylist(
    std::string_view playlistName, const std::vector<std::string>& playlistString) {
  return guarded(std::shared_ptr<AudioPlaylist>(), [&]() -> std::shared_ptr<AudioPlaylist> {
    ClipsLibrary& library = Library();
    if (library.FindClip(playlistName) || playlistString.empty()) {
      DebugWarning(str(playlistName) +
                   " playlist creation went wrong. The name is already taken by a ClipAudio in "
                   "the ClipsLibrary or the list of track is empty");
      return nullptr;
    }
    std::vector<ClipAudioPtr> collected;
    // Keeps the given order and any repeats: "A", "B", "A" gives three tracks. Names without a
    // clip shorten the list, and if none has one, the playlist is still added with no tracks.
    for (const std::string& clipName : playlistString) {
      if (ClipAudioPtr clip = library.FindClip(clipName))
        collected.push_back(clip);
      else
        DebugWarning(clipName + " doesn't exists in the clips library, removed from playlist " +
                     str(playlistName));
    }
    return AddRuntimePlaylist(std::make_shared<AudioPlaylist>(str(playlistName), collected));
  });
}

bool AudioLogic::_LoadClipsLibraryFromResources(std::string_view clipsLibraryPath) {
  // Lets go of the old library before loading, so both need not be in memory together and
  // unloadUnused can free what only the old one used. Run-time playlists added to the old library
  // are not copied over. If Load gives null, the manager is left without a library, and Init
  // accepts that.
  clipsLibrary.reset();
  clipsLibrary = ClipsLibrary::Load(clipsLibraryPath);
  Init();
  eng::Resources::unloadUnused();
  return clipsLibrary != nullptr;
}

// ---- Pool
// ----------------------------------------------------------------------------------------

void AudioLogic::Init() {
  // Settled first because the debug messages that follow depend on it. The rest may run again and
  // again: the library is initialised each time, the pool only once.
  if (!eng::Config::getBool("editor")) audioLogicDebug = false;
  if (clipsLibrary) clipsLibrary->Initialize();
  InitPool();
  Debug("AudioLogic Initialized");
}

void AudioLogic::OnValidate() {
  if (IsTheInstance()) Init();  // scene data is set before Awake, which runs Init itself
}

void AudioLogic::InitPool() {
  // Init runs again after every library load; this check stops each run from adding another batch
  // of objects. Changing maxAudioSources after the first run therefore has no effect on the pool.
  if (isPoolInitialized) return;
  isPoolInitialized = true;
  // A negative count cast to size_t would become a huge number and make reserve throw. The loop
  // below simply makes nothing in that case.
  used.reserve(static_cast<std::size_t>(std::max(maxAudioSources, 0)));
  for (int i = 0; i < maxAudioSources; ++i) CreateAudioObject();
}

// Does not touch the lists itself: the new component registers through AddObjectToPool when it is
// enabled. The AudioSource is added first so that it is already there at that moment. Names count
// up as AudioObj0, AudioObj1 and so on.
void AudioLogic::CreateAudioObject() {
  eng::SceneObject& holder =
      *eng::createObject("AudioObj" + std::to_string(counterSource), &transform());
  holder.addComponent<eng::AudioSource>();
  AudioObj& obj = holder.addComponent<AudioObj>();  // enabling it puts it in `free`
  ++counterSource;
  holder.transform().setPosition(glm::vec3(0.0f));
  obj.setDefaultVolume(Volume());
  obj.channel = Channel::Fx;
}

// Takes the object that has been idle longest, since released ones join at the back. When none is
// idle it makes one more, so the pool can grow beyond maxAudioSources.
AudioObj& AudioLogic::GetObject() {
  while (!free.empty() && !free.front()) free.pop_front();  // destroyed while idle
  if (free.empty()) {
    CreateAudioObject();
    // Still empty means the new object was not enabled and so never registered, as happens under
    // an inactive manager.
    if (free.empty())
      throw std::runtime_error("AudioLogic has no audio object to play with (is " +
                               sceneObject().name() + " inactive?)");
  }
  // Refers to the audio object and not to the handle in the list, so it stays valid after
  // pop_front.
  AudioObj& obj = *free.front();
  free.pop_front();
  used.emplace_back(obj);
  return obj;
}

void AudioLogic::AddObjectToPool(AudioObj& obj) {
  // Refuses a second registration: a doubled entry in `free` could give one object to two plays,
  // and a second subscription would report each end twice.
  if (contains(free, obj) || contains(used, obj)) {
    eng::Log::warning("The audioObj is already in the pool, use UnLockObject instead!");
    return;
  }
  // The callback holds a handle instead of `this`, so an object that ends its play after the
  // manager is gone finds null and does nothing.
  eng::Ref<AudioLogic> self(this);
  obj.poolSubscription_ = obj.onPlayEnd.add([self](int id, const std::string& whatsEnd) {
    if (AudioLogic* manager = self.get()) manager->ReleaseObject(id, whatsEnd);
  });
  // An object that registers while it is already active goes to `used`, so that GetObject cannot
  // hand it out for another play.
  if (obj.State() != AudioState::none)
    used.emplace_back(obj);
  else
    free.emplace_back(obj);
}

void AudioLogic::RemoveObjectFromPool(AudioObj& obj) {
  removeFrom(used, obj);
  removeFrom(free, obj);
  // Ends the subscription made in AddObjectToPool, so that adding the object again later does not
  // call ReleaseObject twice for each end.
  obj.onPlayEnd.remove(obj.poolSubscription_);
  obj.poolSubscription_ = 0;
}

void AudioLogic::ReleaseObject(int playIdEnd, const std::string& whatsEnd) {
  auto it = playDictionary.find(playIdEnd);
  if (it == playDictionary.end()) {
    eng::Log::warning("PlayID : " + std::to_string(playIdEnd) +
                      " not found in the PlayDictionary...something went wrong.");
    return;
  }
  // Read before the erase, which makes the iterator invalid. It is null when the object was
  // destroyed during its play; the id is still removed and the end still announced.
  AudioObj* obj = it->second.get();
  playDictionary.erase(it);
  if (obj) {
    removeFrom(used, *obj);
    // The check keeps an object from being listed twice in `free`, where two plays could otherwise
    // receive it.
    if (!contains(free, *obj)) free.emplace_back(*obj);
    // In debug mode the object was named after its play id, so object "12" shows as "12 Stop"
    // until its next play renames it.
    if (audioLogicDebug) obj->sceneObject().setName(obj->sceneObject().name() + " Stop");
  }
  // Raised last, so a subscriber sees the id as no longer playing and can start a new sound at
  // once, even on the object just released.
  onPlayEnd().raise(playIdEnd, whatsEnd);
}

void AudioLogic::CleanPoolExcess() {
  // shrink_to_fit is a request that the library may ignore, so the capacity is not certain to
  // drop.
  free.shrink_to_fit();
  used.shrink_to_fit();
}

void AudioLogic::Debug(std::string_view text) const {
  if (audioLogicDebug) eng::Log::info(text);
}

void AudioLogic::DebugWarning(std::string_view text) const {
  if (audioLogicDebug) eng::Log::warning(text);
}

// The strings are the names under which scene data reaches these members, so renaming one breaks
// its link to stored scenes. IsPersistent is not declared in AudioLogic itself but inherited.
REGISTER_COMPONENT(AudioLogic, field("maxAudioSources", &AudioLogic::maxAudioSources),
                   field("clipsLibrary", &AudioLogic::clipsLibrary),
                   field("audioLogicDebug", &AudioLogic::audioLogicDebug),
                   field("swapLibrary", &AudioLogic::swapLibrary),
                   field("IsPersistent", &AudioLogic::IsPersistent));

}  // namespace arbook
