#pragma once
// AudioLogic, the app's audio manager: one per app (OrbSingleton; made from the object template
// "AudioLogic" when a scene has none). It holds the main clip library, four volumes (master,
// sound = Fx, music, voice), a pool of audio objects (AudioObj) under its own scene object and
// the map from play ids to the objects playing them.
//
// Everything else plays sound through the class-level operations below; each fetches the
// instance (creating it on demand) and does nothing, with its neutral result, when there is
// none. Sounds are named by a clip or playlist of the main library (a playlist wins when both
// have the name), or given as a ClipAudio. Placements: at the manager's position, at a fixed
// position, or following an emitter. Every play returns its play id, 0 when nothing played.
//
//   int id = AudioLogic::Play("Environment", 1.5f, true);      // fade in over 1.5 s, looping
//   AudioLogic::Stop("Fly", 0.8f);                             // fade out the first "Fly"
//   AudioLogic::PlayCapped(2, clip, emitter);                  // at most two at a time
//   AudioLogic::StopChannel(Channel::Fx, 0.7f);
//   AudioLogic::UnPauseChannel(Channel::Fx);
//   AudioLogic::Instance()->SetVolume(0);                      // master volume, applied at once
//   auto sub = AudioLogic::onPlayEnd().add([](int id, const std::string& what) { ... });
//
// Play ids count up from 1; after 2147483646 comes -2147483647, and 0 is skipped (it means
// "nothing played"). An id is registered from the start of its play until the object announces
// the end; then the object is back in `free` before onPlayEnd is raised.
//
// Debug messages (audioLogicDebug) are forced off unless the engine's configuration has
// "editor": true (the authoring build).
#include <deque>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/shared/OrbSingleton.h"
#include "audio/AudioEnums.h"
#include "audio/AudioObj.h"
#include "audio/AudioPlaylist.h"
#include "audio/AudioSet.h"
#include "audio/ClipAudio.h"
#include "audio/ClipsLibrary.h"
#include "platform/engine/Event.h"
#include "platform/engine/Transform.h"

namespace arbook {

class AudioLogic : public OrbSingleton<AudioLogic> {
 public:
  static constexpr PrefabAttribute prefabAttribute{};  // template "AudioLogic"

  using PlayEndEvent = eng::Event<int, const std::string&>;

  // Scene data.
  int maxAudioSources = 1;  // objects made when the pool is built (not a limit)
  ClipsLibraryPtr clipsLibrary;
  bool audioLogicDebug = false;
  bool swapLibrary = false;  // stored flag; nothing consults it

  // ---- Class-level operations --------------------------------------------------------------

  // Plays by name (playlist first, then clip). `loop` does not apply to playlists.
  static int Play(std::string_view clip, float fadeInTime = 0, bool loop = false,
                  const AudioSet* audioSetOverride = nullptr);
  static int Play(std::string_view clip, eng::Transform& emitter, float fadeInTime = 0,
                  bool loop = false, const AudioSet* audioSetOverride = nullptr);
  static int Play(std::string_view clip, glm::vec3 position, float fadeInTime = 0,
                  bool loop = false, const AudioSet* audioSetOverride = nullptr);
  // Plays a ClipAudio, optionally after `after` seconds.
  static int Play(const ClipAudioPtr& clip, float fadeInTime = 0, bool loop = false,
                  const AudioSet* audioSetOverride = nullptr, std::optional<float> after = {});
  static int Play(const ClipAudioPtr& clip, eng::Transform& emitter, float fadeInTime = 0,
                  bool loop = false, const AudioSet* audioSetOverride = nullptr,
                  std::optional<float> after = {});
  static int Play(const ClipAudioPtr& clip, glm::vec3 position, float fadeInTime = 0,
                  bool loop = false, const AudioSet* audioSetOverride = nullptr,
                  std::optional<float> after = {});

  // Plays only while fewer than maxCap objects in `used` play that name (any state).
  static int PlayCapped(int maxCap, std::string_view clip, float fadeInTime = 0, bool loop = false,
                        const AudioSet* audioSetOverride = nullptr);
  static int PlayCapped(int maxCap, std::string_view clip, eng::Transform& emitter,
                        float fadeInTime = 0, bool loop = false,
                        const AudioSet* audioSetOverride = nullptr);
  static int PlayCapped(int maxCap, std::string_view clip, glm::vec3 position, float fadeInTime = 0,
                        bool loop = false, const AudioSet* audioSetOverride = nullptr);
  static int PlayCapped(int maxCap, const ClipAudioPtr& clip, float fadeInTime = 0,
                        bool loop = false, const AudioSet* audioSetOverride = nullptr);
  static int PlayCapped(int maxCap, const ClipAudioPtr& clip, eng::Transform& emitter,
                        float fadeInTime = 0, bool loop = false,
                        const AudioSet* audioSetOverride = nullptr);
  static int PlayCapped(int maxCap, const ClipAudioPtr& clip, glm::vec3 position,
                        float fadeInTime = 0, bool loop = false,
                        const AudioSet* audioSetOverride = nullptr);

  // Plays by name after `delay` seconds; the id is registered (IsPlaying) at once.
  static int PlayDelayed(float delay, std::string_view clip, float fadeInTime = 0,
                         bool loop = false, const AudioSet* audioSetOverride = nullptr);
  static int PlayDelayed(float delay, std::string_view clip, eng::Transform& emitter,
                         float fadeInTime = 0, bool loop = false,
                         const AudioSet* audioSetOverride = nullptr);
  static int PlayDelayed(float delay, std::string_view clip, glm::vec3 position,
                         float fadeInTime = 0, bool loop = false,
                         const AudioSet* audioSetOverride = nullptr);

  // Fades the origin out over tFade (Stop with fade-out) and the destination in over tFade.
  static int CrossFade(int originIDToStop, std::string_view destinationClipToPlay, float tFade,
                       bool loop = false, const AudioSet* audioSetOverride = nullptr);
  static int CrossFade(std::string_view originClipToStop, std::string_view destinationClipToPlay,
                       float tFade, bool loop = false, const AudioSet* audioSetOverride = nullptr);
  static int CrossFade(std::string_view originClipToStop, std::string_view destinationClipToPlay,
                       eng::Transform& emitter, float tFade, bool loop = false,
                       const AudioSet* audioSetOverride = nullptr);
  static int CrossFade(std::string_view originClipToStop, std::string_view destinationClipToPlay,
                       glm::vec3 pos, float tFade, bool loop = false,
                       const AudioSet* audioSetOverride = nullptr);

  // Stops. By name: the first object in `used` playing it. By id: the registered object (an
  // unknown id is ignored silently). Without a fade-out the stop is immediate.
  static void Stop(std::string_view whatToStop);
  static void Stop(std::string_view whatToStop, float fadeOutTime);
  static void Stop(int id);
  static void Stop(int id, float fadeOutTime);
  static void StopChannel(Channel channel);
  static void StopChannel(Channel channel, float fadeOutTime);
  // Immediate stop of everything, or everything but channel Music.
  static void StopAllAudio(bool exceptMusic);

  // Pause and resume: by name (the first object playing it) or by channel. A paused channel also
  // makes clips started on it (by their own audio set's channel) start paused; playlists are not
  // held.
  static void Pause(std::string_view whatToPause);
  static void UnPause(std::string_view whatToUnPause);
  static void PauseChannel(Channel channel);
  static void UnPauseChannel(Channel channel);
  static void PauseAllAudio(bool exceptMusic);
  static void UnPauseAllAudio();

  // Volume fades of playing objects (a fade to 0 ends the play). True when a target was found
  // (always for a channel).
  static bool FadeVolume(int playID, float targetVolume, float fadeTime);
  static bool FadeVolume(std::string_view clipName, float targetVolume, float fadeTime);
  static bool FadeVolume(Channel channel, float targetVolume, float fadeTime);

  // Whether the id is registered (playing, delayed, paused or stopping).
  static bool IsPlaying(int playID);
  // The play id of the first object in `used` playing that name, or 0.
  static int IsPlaying(std::string_view name);

  // Changes of a registered play; false for an unknown id.
  static bool SetPlayingVolume(int playID, float targetVolume);
  static bool SetAudioSource(int playID, const AudioSet& audioSet);

  // Lookups in the main library (GetClip: clips only).
  static ClipAudioPtr GetClip(std::string_view clipName);
  static std::shared_ptr<AudioPlaylist> GetPlaylist(std::string_view playlistName);

  // Run-time playlists, added to the main library's lookup (replacing one of the same name).
  // None when the name belongs to a clip. From a prefix: every clip whose name begins with it,
  // in library order (none when no clip matches). From names: the clips named, in order; names
  // without a clip are skipped (none for an empty list).
  static std::shared_ptr<AudioPlaylist> CreatePlaylist(std::string_view playlistName,
                                                       std::string_view clipNamePrefix);
  static std::shared_ptr<AudioPlaylist> CreatePlaylist(
      std::string_view playlistName, const std::vector<std::string>& playlistString);

  // Replaces the main library with the one at that resource path; true when one is now set.
  static bool LoadClipsLibraryFromResources(std::string_view clipsLibraryPath);

  // Raised after each finished play's object is back in `free`: (play id, clip or playlist name).
  // Belongs to the engine run; subscribers remove themselves when disabled.
  static PlayEndEvent& onPlayEnd();

  // ---- Instance operations -----------------------------------------------------------------

  // Volumes in [0, 1]; writing one re-applies the source volume of every object in `used` at once.
  float Volume() const { return _globalVolume; }
  void SetVolume(float value);
  float SoundVolume() const { return _soundVolume; }
  void SetSoundVolume(float value);
  float MusicVolume() const { return _musicVolume; }
  void SetMusicVolume(float value);
  float VoiceVolume() const { return _voiceVolume; }
  void SetVoiceVolume(float value);
  // Volume × val × the channel's volume (Music, Voice, Fx); Volume × val for None.
  float NormalizeVolume(float val, Channel channel) const;

  // Gives back the pool lists' spare capacity (objects stay).
  void CleanPoolExcess();
  // Initialises the library, builds the pool once; runs when the instance is made and after
  // each library load.
  void Init() override;
  // Fields set after creation (a scenario's component step): the library is initialised again.
  void OnValidate() override;

  // Pool registration, called by the audio objects themselves.
  void AddObjectToPool(AudioObj& obj);
  void RemoveObjectFromPool(AudioObj& obj);
  // The handler of every object's end announcement.
  void ReleaseObject(int playIdEnd, const std::string& whatsEnd);

  // Diagnostics and tests. The pool keeps handles: an object destroyed while it is in the pool
  // or registered with a play is skipped from then on.
  const std::deque<eng::Ref<AudioObj>>& freeObjects() const { return free; }
  const std::vector<eng::Ref<AudioObj>>& usedObjects() const { return used; }
  int CounterSource() const { return counterSource; }
  int LastPlayId() const { return _playID; }
  void SetLastPlayId(int id) { _playID = id; }
  bool IsChannelPaused(Channel channel) const;
  std::size_t RegisteredPlays() const;
  AudioObj* RegisteredObject(int playID) const;

  // The id that follows `last`.
  static int NextPlayId(int last);

 private:
  // Where a play sounds: following an emitter, or at a fixed position.
  struct Placement {
    eng::Transform* emitter = nullptr;
    glm::vec3 position{0.0f};
  };
  Placement here() const;

  int _Play(std::string_view clip, const Placement& where, float fadeInTime, bool loop,
            const AudioSet* audioSetOverride, std::optional<float> t);
  int _PlayClip(const ClipAudioPtr& clip, const Placement& where, float fadeInTime, bool loop,
                const AudioSet* audioSetOverride, std::optional<float> after);
  int _PlayPlaylist(const std::shared_ptr<AudioPlaylist>& list, const Placement& where,
                    float fadeInTime, const AudioSet* audioSetOverride, std::optional<float> after);
  int _PlayCapped(int maxCap, std::string_view clip, const Placement& where, float fadeInTime,
                  bool loop, const AudioSet* audioSetOverride);
  int _PlayCappedClip(int maxCap, const ClipAudioPtr& clip, const Placement& where,
                      float fadeInTime, bool loop, const AudioSet* audioSetOverride);
  void _Stop(std::string_view whatToStop, std::optional<float> fadeOutTime);
  void _Stop(int id, std::optional<float> fadeOutTime);
  void _StopChannel(Channel channel, std::optional<float> fadeOutTime);
  void _StopAllAudio(bool exceptMusic);
  void _Pause(std::string_view whatToPause);
  void _UnPause(std::string_view whatToUnPause);
  void _PauseChannel(Channel channel);
  void _UnPauseChannel(Channel channel);
  void _PauseAllAudio(bool exceptMusic);
  void _UnPauseAllAudio();
  bool _FadeVolume(int playID, float targetVolume, float fadeTime);
  bool _FadeVolume(std::string_view clipName, float targetVolume, float fadeTime);
  bool _FadeVolume(Channel channel, float targetVolume, float fadeTime);
  bool _SetPlayingVolume(int playID, float targetVolume);
  bool _SetAudioSource(int playID, const AudioSet& audioSet);
  ClipAudioPtr _GetClip(std::string_view clipName) const;
  std::shared_ptr<AudioPlaylist> _GetPlaylist(std::string_view playlistName) const;
  std::shared_ptr<AudioPlaylist> _CreatePlaylist(std::string_view playlistName,
                                                 std::string_view clipNamePrefix);
  std::shared_ptr<AudioPlaylist> _CreatePlaylist(std::string_view playlistName,
                                                 const std::vector<std::string>& playlistString);
  bool _LoadClipsLibraryFromResources(std::string_view clipsLibraryPath);

  int HowManyArePlaying(std::string_view name) const;
  AudioObj* FirstPlaying(std::string_view name) const;
  static bool Plays(const AudioObj& obj, std::string_view name);
  static void StopObject(AudioObj& obj, std::optional<float> fadeOutTime);
  std::shared_ptr<AudioPlaylist> AddRuntimePlaylist(std::shared_ptr<AudioPlaylist> list);
  ClipsLibrary& Library() const;  // throws when no library is set
  void InitPool();
  void CreateAudioObject();
  AudioObj& GetObject();
  int NextPlayId();
  void Place(AudioObj& obj, const Placement& where);
  void Debug(std::string_view text) const;
  void DebugWarning(std::string_view text) const;
  void ApplyVolumes();

  float _globalVolume = 1;
  float _soundVolume = 1;
  float _musicVolume = 1;
  float _voiceVolume = 1;
  std::deque<eng::Ref<AudioObj>> free;
  std::vector<eng::Ref<AudioObj>> used;
  int counterSource = 0;
  int _playID = 0;
  std::unordered_map<int, eng::Ref<AudioObj>> playDictionary;
  bool isPoolInitialized = false;
  bool pausedChannels[kChannelCount] = {false, false, false, false};
};

}  // namespace arbook
