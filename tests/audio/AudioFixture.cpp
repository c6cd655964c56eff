/*
 * Sets up a working audio manager inside a test engine, fills its library with silent clips and
 * playlists, and records each announced end of a play. The constructor prepares the manager on an
 * inactive object and activates it last, so its pool is built from the finished settings. Tests
 * then add clips before the playlists that name them, start plays and advance the clock by frames.
 * The listener stays subscribed until the destructor removes it.
 */
#include "tests/audio/AudioFixture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace arbook::testing {

// At 6400 samples a second a frame of 1/64 s is exactly 100 samples, and a clip of 0.25 s is 1600
// samples or 16 frames.
eng::AudioClipPtr silentClip(const std::string& name, double seconds) {
  return eng::AudioClip::silent(name, std::llround(seconds * 6400), 6400);
}

AudioFixture::AudioFixture(AudioOptions options) {
  nlohmann::json config = nlohmann::json::object();
  if (options.debug) config["editor"] = true;
  fixture_ =
      std::make_unique<eng::testing::EngineFixture>(eng::testing::repositoryContent(), config);
  fixture_->setFrameSeconds(kFrame);
  library_->name = "test";
  eng::SceneObject& holder = fixture_->object("AudioLogic");
  // Kept inactive while the fields are filled in, because activation starts Init and the pool size
  // must be known by then.
  holder.setActive(false);
  logic_ = &holder.addComponent<AudioLogic>();
  logic_->maxAudioSources = options.maxAudioSources;
  logic_->clipsLibrary = library_;
  logic_->audioLogicDebug = options.debug;
  holder.setActive(true);  // becomes the instance: Init builds the pool
  // The state is captured during the announcement, since later the object may already be playing
  // something else. It counts as free only if it is in the free list with its old play id and no
  // state, and the id no longer counts as playing.
  subscription_ = AudioLogic::onPlayEnd().add([this](int id, const std::string& whatsEnd) {
    const auto& free = logic_->freeObjects();
    bool wasFree = std::any_of(free.begin(), free.end(), [&](const eng::Ref<AudioObj>& o) {
      return o && o->playId() == id && o->State() == AudioState::none;
    });
    ended.push_back({id, whatsEnd, wasFree && !AudioLogic::IsPlaying(id)});
  });
}

AudioFixture::~AudioFixture() {
  // The event is reached through a static function and the listener holds this, so it has to go
  // before the members it uses are destroyed.
  AudioLogic::onPlayEnd().remove(subscription_);
}

ClipAudioPtr AudioFixture::addClip(const std::string& name, double seconds, Channel channel,
                                   float volume) {
  auto clip = std::make_shared<ClipAudio>(name, silentClip(name, seconds));
  clip->audioSet.channel = channel;
  clip->audioSet.setVolume(volume);
  library_->clipsList.push_back(clip);
  // Rebuilds the lookups, without which the new clip could not be found by name. It also drops
  // playlists made at run time, so add clips before creating those.
  library_->Initialize();
  return clip;
}

std::shared_ptr<AudioPlaylist> AudioFixture::addPlaylist(const std::string& name,
                                                         const std::vector<std::string>& tracks,
                                                         PlaylistOption option, int startTrack) {
  std::vector<ClipAudioPtr> list;
  // Names are resolved here and now, so a clip added afterwards does not join the playlist.
  for (const std::string& track : tracks) list.push_back(library_->FindClip(track));
  auto playlist = std::make_shared<AudioPlaylist>(name, list);
  playlist->option = option;
  playlist->startTrack = startTrack;
  library_->playlistList.push_back(playlist);
  library_->Initialize();
  return playlist;
}

AudioObj& AudioFixture::objectOf(int playId) {
  AudioObj* obj = logic_->RegisteredObject(playId);
  // Throwing ends the test at once, where returning a reference to nothing would be undefined.
  if (!obj) throw std::runtime_error("play id " + std::to_string(playId) + " is not registered");
  return *obj;
}

}  // namespace arbook::testing
