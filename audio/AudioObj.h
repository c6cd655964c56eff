#pragma once
// AudioObj plays one sound, or one playlist, at a time, through the engine audio source on its
// own scene object. The audio manager (AudioLogic) owns a pool of them under its scene object,
// hands one out per play request under a fresh play id and takes it back when the object
// announces the end of its play (onPlayEnd). The object registers itself with its manager's pool
// when enabled and leaves it when disabled.
//
// States: none (idle, free in the pool) -> playing (also during a delayed start and fades) ->
// pause <-> playing; any but none -> stop (a stop request; carried out by the next frame, which
// announces the end) -> none.
//
// The source's volume is the object's own volume (defaultVolume) scaled by the manager's master
// volume and the volume of the object's channel (AudioLogic::NormalizeVolume).
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "audio/AudioEnums.h"
#include "audio/AudioPlaylist.h"
#include "audio/AudioSet.h"
#include "audio/ClipAudio.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace arbook {

class AudioLogic;

class AudioObj : public eng::Component {
 public:
  Channel channel = Channel::Music;  // the pool sets Fx; every play sets its audio set's channel
  bool follow = false;               // keep the scene object on the target every frame
  eng::ObjectRef target;

  // Raised with (play id, name of the clip or playlist) when a play has ended. The object is
  // already idle (state none, clip and playlist cleared) when it is raised, so a listener may
  // hand it out again at once.
  eng::Event<int, const std::string&> onPlayEnd;

  AudioObj();

  // Read-only state of the current play.
  float defaultVolume() const { return _defaultVolume; }
  const std::shared_ptr<AudioPlaylist>& playlist() const { return _playlist; }
  const ClipAudioPtr& clip() const { return _clip; }
  int playId() const { return _id; }  // the current play's id, 0 when idle
  const AudioSet& audioSet() const { return _audioSet; }
  AudioState State() const { return state; }
  float PlayingTime() const { return timePlaying; }
  bool IsFading() const { return isFading; }
  bool IsStopping() const { return isStopping; }
  bool IsDelayed() const { return isDelayEnabled; }
  float FadeTime() const { return fadeTime; }
  int PlayingNowIndex() const { return playingNowIndex; }
  const AudioSet& PlaylistAudioSetOverride() const { return playlistAudioSetOverride; }
  eng::AudioSource* Source() const;

  // Stores the volume and sets the source's volume to its normalised value.
  void setDefaultVolume(float value);
  // Stores the set (a copy) and applies it with SetAudioSource.
  void setAudioSet(const AudioSet& set);
  // Applies a set to the source: channel, volume, loop flag (the play's), pitch, distances.
  void SetAudioSource(const AudioSet& set);
  // The object's volume; while a playlist plays, also the volume of its next tracks.
  void SetVolume(float targetVolume);

  // Plays a clip with its own audio set, or with the override when one is given.
  void Play(int playId, const ClipAudioPtr& clipAudio, float fadeInTime, bool loop,
            const AudioSet* audioSetOverride = nullptr);
  // Holds a just-started play paused for t seconds of frame time (t above 0.01 s; else ignored).
  void PlayAfter(float t);
  // Plays a playlist's tracks; every track plays with the playlist audio set (the override, when
  // given, else the defaults). False when no track can be played.
  bool PlayPlaylist(int playId, const std::shared_ptr<AudioPlaylist>& list,
                    const AudioSet* audioSetOverride = nullptr);
  bool SelectNextTrack();

  // Stop requests; false when there was nothing to stop.
  bool Stop();                   // at once
  bool Stop(float fadeOutTime);  // fading out (at once when paused, delayed or already stopping)
  bool StopPlaylist();
  bool StopPlaylist(float fadeOutTime);
  bool Pause();    // only while playing
  bool UnPause();  // only while paused
  // Fades the object's volume linearly to targetVolume, no longer than what is left of the clip
  // at the current pitch. Only while playing. A fade that ends at volume 0 ends the play.
  bool Fade(float targetVolume, float _fadeTime);

  void StartFollow(eng::Transform& targetToFollow);
  void StopFollow();  // back to the manager's position

  // The stop carried out by the next frame (used by every stop path).
  void ImmediateStop();
  // Playlist bookkeeping the manager resets before every stop.
  void ResetPlaylistCounters();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  friend class AudioLogic;

  bool _PlayPlaylistTrack();
  void _Play(int playId, const ClipAudioPtr& clipAudio, float fadeInTime, bool loop);
  void updatePlaying(float dt);
  void followStep();
  void fadeStep(float dt);
  void finishPlay();
  AudioLogic* manager() const;
  float normalized(float volume) const;

  float _defaultVolume = 0;
  std::shared_ptr<AudioPlaylist> _playlist;
  ClipAudioPtr _clip;
  int _id = 0;
  AudioSet _audioSet;
  AudioState state = AudioState::none;
  float timePlaying = 0;
  bool tempLoop = false;
  float fadeTime = 0;
  bool isFading = false;
  bool isStopping = false;
  bool isPlaylistPlaying = false;
  bool isFirstPlay = true;
  int playingNowIndex = 0;
  int continuousPlayCounter = 0;
  AudioSet playlistAudioSetOverride;
  float delay = 0;
  bool isDelayEnabled = false;
  float t = 0;
  double fadeElapsed_ = 0;  // seconds of the current fade run so far
  float startVolume = 1;
  float targetVol = 0;

  eng::Ref<eng::AudioSource> source_;
  mutable eng::Ref<AudioLogic> manager_;
  eng::SubscriptionId poolSubscription_ = 0;  // the manager's release handler
};

}  // namespace arbook
