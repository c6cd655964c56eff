#include "audio/AudioObj.h"

#include <algorithm>

#include "audio/AudioLogic.h"
#include "audio/AudioRandom.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace arbook {

namespace {

// Fades shorter than this run as this long (a zero-length fade would divide by zero).
constexpr float kShortestFade = 0.001f;
// Delayed starts of this many seconds or less start at once.
constexpr float kShortestDelay = 0.01f;
// A fade this close to its end (as a fraction of its length) has reached it: frame times do not
// add up exactly.
constexpr float kFadeEndTolerance = 1e-4f;

// Clamp that tolerates an empty range (hi < lo gives lo's side as the bound checks run).
int clampIndex(int value, int lo, int hi) {
  if (value < lo) return lo;
  if (value > hi) return hi;
  return value;
}

float lerp01(float from, float to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return from + (to - from) * t;
}

}  // namespace

AudioObj::AudioObj() = default;

eng::AudioSource* AudioObj::Source() const {
  return source_.get();
}

AudioLogic* AudioObj::manager() const {
  if (AudioLogic* m = manager_.get()) return m;
  AudioLogic* m = getComponentInParent<AudioLogic>(true);
  if (!m) m = AudioLogic::Instance();
  manager_ = eng::Ref<AudioLogic>(m);
  return m;
}

float AudioObj::normalized(float volume) const {
  AudioLogic* m = manager_.get();
  return m ? m->NormalizeVolume(volume, channel) : volume;
}

// ---- Settings ----------------------------------------------------------------------------------

void AudioObj::setDefaultVolume(float value) {
  _defaultVolume = value;
  if (eng::AudioSource* s = Source()) s->setVolume(normalized(value));
}

void AudioObj::setAudioSet(const AudioSet& set) {
  _audioSet = set;
  SetAudioSource(_audioSet);
}

void AudioObj::SetAudioSource(const AudioSet& set) {
  channel = set.channel;
  setDefaultVolume(set.volume());
  eng::AudioSource* s = Source();
  if (!s) return;
  s->setLoop(tempLoop);
  s->setPitch(AudioSet::PitchConversion(static_cast<float>(set.pitch)));
  s->setRolloffMode(set.rolloffMode);
  s->setMinDistance(set.minDistance);
  s->setDopplerLevel(set.dopplerLevel);
  s->setMaxDistance(set.maxDistance);
  s->setSpread(set.spread);
}

void AudioObj::SetVolume(float targetVolume) {
  if (_playlist) playlistAudioSetOverride.setVolume(targetVolume);
  setDefaultVolume(targetVolume);
}

// ---- Playing -----------------------------------------------------------------------------------

void AudioObj::Play(int playId, const ClipAudioPtr& clipAudio, float fadeInTime, bool loop,
                    const AudioSet* audioSetOverride) {
  if (!clipAudio) return;
  tempLoop = loop;
  setAudioSet(audioSetOverride ? *audioSetOverride : clipAudio->audioSet);
  _Play(playId, clipAudio, fadeInTime, loop);
}

void AudioObj::_Play(int playId, const ClipAudioPtr& clipAudio, float fadeInTime, bool) {
  timePlaying = 0;
  _clip = clipAudio;
  eng::AudioSource* s = Source();
  if (s) s->setClip(clipAudio->audioClip);
  state = AudioState::playing;
  _id = playId;
  if (s) s->play();
  if (fadeInTime > 0) {
    if (isFading)
      isFading = false;  // the new fade starts from the volume reached
    else
      setDefaultVolume(0);
    Fade(_audioSet.volume(), fadeInTime);
  }
}

void AudioObj::PlayAfter(float delaySeconds) {
  if (delaySeconds <= kShortestDelay) return;
  if (eng::AudioSource* s = Source()) s->pause();
  isDelayEnabled = true;
  delay = delaySeconds;
}

bool AudioObj::PlayPlaylist(int playId, const std::shared_ptr<AudioPlaylist>& list,
                            const AudioSet* audioSetOverride) {
  _playlist = list;
  _id = playId;
  isPlaylistPlaying = true;
  if (audioSetOverride) playlistAudioSetOverride.Reset(*audioSetOverride);
  continuousPlayCounter = 0;
  const int n = list ? static_cast<int>(list->playlist.size()) : 0;
  playingNowIndex = (list ? clampIndex(list->startTrack, 0, n - 1) : 0) - 1;
  isFirstPlay = true;
  return _PlayPlaylistTrack();
}

bool AudioObj::SelectNextTrack() {
  if (!isPlaylistPlaying || !_playlist || _playlist->playlist.empty()) return false;
  const int n = static_cast<int>(_playlist->playlist.size());
  // The start track as it was clamped when the play began, so that a start track outside the
  // list still ends a once-through play.
  const int start = clampIndex(_playlist->startTrack, 0, n - 1);
  switch (_playlist->option) {
    case PlaylistOption::onceContinuous:
      playingNowIndex = (playingNowIndex + 1) % n;
      if (playingNowIndex != start) return true;
      if (++continuousPlayCounter < 2) return true;
      isPlaylistPlaying = false;
      return false;
    case PlaylistOption::continuous:
      playingNowIndex = (playingNowIndex + 1) % n;
      return true;
    case PlaylistOption::onceRandom:
      playingNowIndex = AudioRandom::Range(n);
      isPlaylistPlaying = false;
      return true;
    case PlaylistOption::continuousRandom:
      playingNowIndex = AudioRandom::Range(n);
      return true;
    case PlaylistOption::singleTrack:
      playingNowIndex = start;
      isPlaylistPlaying = false;
      return true;
  }
  return false;
}

bool AudioObj::_PlayPlaylistTrack() {
  if (SelectNextTrack()) {
    const ClipAudioPtr& track = _playlist->playlist[playingNowIndex];
    if (track) {
      const float fadeIn = isFirstPlay ? _playlist->fadeTime : 0.0f;
      isFirstPlay = false;
      Play(_id, track, fadeIn, false, &playlistAudioSetOverride);
      return true;
    }
    eng::Log::warning("AudioClip : null in playlist: " + _playlist->playlistName +
                      " not exists! Remove it and stop playing");
  }
  const float fadeOut = _playlist ? _playlist->fadeTime : 0.0f;
  playingNowIndex = 0;
  continuousPlayCounter = 0;
  Stop(fadeOut);
  return false;
}

// ---- Stopping, pausing, fading -----------------------------------------------------------------

void AudioObj::ImmediateStop() {
  isFading = false;
  isStopping = false;
  isDelayEnabled = false;
  delay = 0;
  state = AudioState::stop;
}

void AudioObj::ResetPlaylistCounters() {
  playingNowIndex = 0;
  continuousPlayCounter = 0;
}

bool AudioObj::Stop() {
  if (state == AudioState::none) return false;
  ImmediateStop();
  return true;
}

bool AudioObj::Stop(float fadeOutTime) {
  if (state == AudioState::pause) {
    ImmediateStop();
    return true;
  }
  if (state != AudioState::none && !isDelayEnabled && !isStopping) {
    Fade(0, fadeOutTime);
    isStopping = true;
    return true;
  }
  if (state == AudioState::none) return false;
  ImmediateStop();  // a delayed start, or a second stop during the fade-out
  return true;
}

bool AudioObj::StopPlaylist() {
  ResetPlaylistCounters();
  return Stop();
}

bool AudioObj::StopPlaylist(float fadeOutTime) {
  ResetPlaylistCounters();
  return Stop(fadeOutTime);
}

bool AudioObj::Pause() {
  if (state != AudioState::playing) return false;
  if (eng::AudioSource* s = Source()) s->pause();
  state = AudioState::pause;
  return true;
}

bool AudioObj::UnPause() {
  if (state != AudioState::pause) return false;
  // A delayed start stays held until its delay has run out.
  if (!isDelayEnabled)
    if (eng::AudioSource* s = Source()) s->unPause();
  state = AudioState::playing;
  return true;
}

bool AudioObj::Fade(float targetVolume, float _fadeTime) {
  if (state != AudioState::playing) return false;
  if (_fadeTime <= 0) _fadeTime = kShortestFade;
  startVolume = _defaultVolume;
  targetVol = targetVolume;
  t = 0;
  fadeElapsed_ = 0;
  fadeTime = _fadeTime;
  if (eng::AudioSource* s = Source()) {
    const double length = s->clipLength();
    const double pitch = s->pitch > 0 ? s->pitch : 1.0;
    const double left = s->isPlaying() ? (length - s->time()) / pitch : length / pitch;
    if (fadeTime >= left) fadeTime = std::max(static_cast<float>(left), kShortestFade);
  }
  isFading = true;
  return true;
}

// ---- Following ---------------------------------------------------------------------------------

void AudioObj::StartFollow(eng::Transform& targetToFollow) {
  follow = true;
  target = targetToFollow.sceneObject().ref();
}

void AudioObj::StopFollow() {
  follow = false;
  transform().setLocalPosition(glm::vec3(0.0f));
}

void AudioObj::followStep() {
  if (eng::SceneObject* followed = target.get())
    transform().setPosition(followed->transform().position());
  else
    StopFollow();
}

// ---- Frame -------------------------------------------------------------------------------------

void AudioObj::Update() {
  if (state == AudioState::playing)
    updatePlaying(eng::Time::deltaTime());
  else if (state == AudioState::stop)
    finishPlay();
}

void AudioObj::updatePlaying(float dt) {
  eng::AudioSource* s = Source();
  if (isDelayEnabled) {
    delay -= dt;
    if (delay > 0) return;
    isDelayEnabled = false;
    delay = 0;
    if (follow) followStep();
    if (s) s->play();
    return;
  }
  if (follow) followStep();
  if (s && s->isPlaying()) {
    timePlaying += dt;
  } else if (_playlist) {
    _PlayPlaylistTrack();  // the track has ended
  } else {
    if (!s || !s->loop) state = AudioState::stop;
    timePlaying = 0;
  }
  if (isFading) fadeStep(dt);
}

void AudioObj::fadeStep(float dt) {
  if (t < 1) {
    // Progress is the time faded so far over the fade's length, not a sum of per-frame
    // fractions, so a fade whose length is a whole number of frames ends on its last frame.
    fadeElapsed_ += dt;
    t = static_cast<float>(fadeElapsed_ / fadeTime);
    if (t > 1 - kFadeEndTolerance) t = 1;
    setDefaultVolume(lerp01(startVolume, targetVol, t));
    if (_playlist) playlistAudioSetOverride.setVolume(_defaultVolume);
    return;
  }
  if (_defaultVolume != 0)
    isFading = false;
  else if (state != AudioState::none)
    ImmediateStop();  // every fade that ends at volume 0 ends the play
}

// The stop requested earlier: the object becomes idle, then the end is announced. The object is
// cleared before the announcement, so that a listener that hands it out again keeps its new play.
void AudioObj::finishPlay() {
  if (eng::AudioSource* s = Source()) {
    s->stop();
    s->setClip(nullptr);
  }
  tempLoop = false;
  // A play can end while its fade is still marked as running (the clip was shorter than the
  // fade); the next play on this object starts without it.
  isFading = false;
  isStopping = false;
  isDelayEnabled = false;
  delay = 0;
  t = 0;
  fadeElapsed_ = 0;
  state = AudioState::none;
  const int endedId = _id;
  const std::string whatsEnd =
      _playlist ? _playlist->playlistName : (_clip ? _clip->clipName : std::string());
  _clip.reset();
  playlistAudioSetOverride.Reset();
  _playlist.reset();
  onPlayEnd.raise(endedId, whatsEnd);
}

// ---- Lifecycle ---------------------------------------------------------------------------------

void AudioObj::Awake() {
  state = AudioState::none;
  source_ = eng::Ref<eng::AudioSource>(getComponent<eng::AudioSource>());
  if (!source_)
    source_ = eng::Ref<eng::AudioSource>(&sceneObject().addComponent<eng::AudioSource>());
}

void AudioObj::OnEnable() {
  if (AudioLogic* m = manager()) m->AddObjectToPool(*this);
}

void AudioObj::OnDisable() {
  if (state != AudioState::none) ImmediateStop();  // announced when the object runs again
  if (AudioLogic* m = manager_.get()) m->RemoveObjectFromPool(*this);
}

REGISTER_COMPONENT(AudioObj, field("channel", &AudioObj::channel),
                   field("follow", &AudioObj::follow), field("target", &AudioObj::target));

}  // namespace arbook
