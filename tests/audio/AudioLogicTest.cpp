// The audio manager: play ids, the pool, plays by name, caps and delays, stops, pauses and fades
// by id, name and channel, volumes, cross-fades, run-time playlists, the end announcement and
// the manager's messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "audio/AudioLogicUtility.h"
#include "platform/engine/Registry.h"
#include "tests/audio/AudioFixture.h"

namespace arbook {
namespace {

using testing::AudioFixture;

// Ids are set close to the limits to avoid billions of plays. After 2147483646 comes -2147483647,
// so the largest int is not handed out on the way, and the step from -1 goes to 1 because 0 is
// kept for a failed play.
TEST(AudioLogic, PlayIdsCountUpWrapPastTheLargestAndSkipZero) {
  AudioFixture a;
  a.addClip("Tick", 10.0);
  EXPECT_EQ(AudioLogic::Play("Tick"), 1);
  EXPECT_EQ(AudioLogic::Play("Tick"), 2);
  a.logic().SetLastPlayId(2147483645);
  EXPECT_EQ(AudioLogic::Play("Tick"), 2147483646);
  EXPECT_EQ(AudioLogic::Play("Tick"), -2147483647);
  a.logic().SetLastPlayId(-2);
  EXPECT_EQ(AudioLogic::Play("Tick"), -1);
  EXPECT_EQ(AudioLogic::Play("Tick"), 1);  // 0 means "nothing played"
  EXPECT_EQ(AudioLogic::NextPlayId(INT_MAX), -INT_MAX);
}

// Three objects are made up front and the fourth play adds one, named with the next number. The
// 0.25 s clip lasts 16 frames and the release comes one frame later, hence 17. The grown pool
// stays at four afterwards.
TEST(AudioLogic, ThePoolGrowsByOneWhenAllAreBusyAndKeepsItsObjects) {
  AudioFixture a({.maxAudioSources = 3});
  a.addClip("Tick", 0.25);
  ASSERT_EQ(a.logic().freeObjects().size(), 3u);
  const auto& pool = a.logic().transform().children();
  ASSERT_EQ(pool.size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(pool[i]->sceneObject().name(), "AudioObj" + std::to_string(i));
  EXPECT_EQ(a.logic().freeObjects().front()->channel, Channel::Fx);

  std::vector<AudioObj*> handed;
  for (int i = 0; i < 4; ++i) handed.push_back(&a.objectOf(AudioLogic::Play("Tick")));
  EXPECT_EQ(handed[0]->sceneObject().name(), "AudioObj0");  // the first free object goes first
  EXPECT_EQ(handed[3]->sceneObject().name(), "AudioObj3");
  EXPECT_EQ(a.logic().CounterSource(), 4);
  EXPECT_TRUE(a.logic().freeObjects().empty());
  a.frames(17);
  EXPECT_EQ(a.ended.size(), 4u);
  EXPECT_EQ(a.logic().freeObjects().size(), 4u);
  EXPECT_EQ(a.logic().transform().childCount(), 4);
  // Released objects queue at the end of `free`, in the order they ended.
  EXPECT_EQ(a.logic().freeObjects().front(), handed[0]);
}

// The pool refers to its objects by handle: one destroyed by the scene (playing or idle) is
// skipped from then on, its play no longer counts, and plays go on with the others.
TEST(AudioLogic, ObjectsDestroyedByTheSceneLeaveThePoolAndTheirPlays) {
  // One object is playing and the other idle, so both lists are left with a dead handle.
  AudioFixture a({.maxAudioSources = 2});
  a.addClip("Tick", 10.0);
  const int first = AudioLogic::Play("Tick");
  eng::destroy(eng::ObjectRef(a.objectOf(first).sceneObject()));
  eng::destroy(eng::ObjectRef(a.logic().freeObjects().front()->sceneObject()));
  a.frames(1);
  EXPECT_FALSE(AudioLogic::IsPlaying(first));
  EXPECT_EQ(AudioLogic::IsPlaying("Tick"), 0);
  EXPECT_EQ(a.logic().RegisteredPlays(), 0u);

  const int next = AudioLogic::Play("Tick");
  ASSERT_NE(next, 0);
  // Numbering goes on from the count of objects made so far, so the names of the destroyed ones, 0
  // and 1, are not used again.
  EXPECT_EQ(a.objectOf(next).sceneObject().name(), "AudioObj2");  // a new one: both are gone
  EXPECT_EQ(AudioLogic::IsPlaying("Tick"), next);
  // Stopping everything walks the objects in use and must get past the dead handle to reach the
  // live one.
  AudioLogic::StopAllAudio(false);
  EXPECT_EQ(a.objectOf(next).State(), AudioState::stop);
}

TEST(AudioLogic, ANameHeldByAPlaylistAndAClipPlaysThePlaylist) {
  AudioFixture a;
  a.addClip("Step", 10.0);
  // Only hand-filled lookups can hold both (the library refuses such names).
  auto walk = std::make_shared<AudioPlaylist>(
      "Step", std::vector<ClipAudioPtr>{a.library().FindClip("Step")});
  // Written straight into the lookup, with no Initialize afterwards, since that would rebuild it
  // from the library's lists.
  a.library().playlists.emplace("Step", walk);
  AudioObj& obj = a.objectOf(AudioLogic::Play("Step"));
  EXPECT_EQ(obj.playlist(), walk);
}

// A failed play must not use up an id either: the last id is still 0. The debug option is on
// because this message is written only then.
TEST(AudioLogic, UnknownNamesPlayNothingAndLeaveThePoolAsItWas) {
  AudioFixture a({.maxAudioSources = 2, .debug = true});
  EXPECT_EQ(AudioLogic::Play("Nothing"), 0);
  EXPECT_EQ(a.logic().freeObjects().size(), 2u);
  EXPECT_TRUE(a.logic().usedObjects().empty());
  EXPECT_EQ(a.logic().LastPlayId(), 0);
  EXPECT_TRUE(a.logged("Cannot play Nothing. It doesn't exists in ClipsLibrary or Playlists."));
}

// The cap counts objects by clip name, whichever overload is used and whatever their state. A
// stopped sound keeps its place until a frame releases it, so the cap of 2 admits a new one only
// after that frame.
TEST(AudioLogic, CappedPlaysCountEveryObjectOfTheName) {
  AudioFixture a;
  ClipAudioPtr bump = a.addClip("Bump", 10.0);
  int first = AudioLogic::PlayCapped(2, "Bump");
  EXPECT_NE(first, 0);
  int second = AudioLogic::PlayCapped(2, bump);
  EXPECT_NE(second, 0);
  AudioLogic::Pause("Bump");  // paused ones count too
  EXPECT_EQ(AudioLogic::PlayCapped(2, "Bump"), 0);
  EXPECT_EQ(AudioLogic::PlayCapped(2, bump, glm::vec3(1, 2, 3)), 0);
  AudioLogic::Stop(second);
  EXPECT_EQ(AudioLogic::PlayCapped(2, "Bump"), 0);  // stopped but not yet released
  a.frames(1);
  EXPECT_NE(AudioLogic::PlayCapped(2, "Bump"), 0);
}

// The delayed play has its id and counts as playing by id and by name while its source is still
// silent. Two seconds are 128 frames: silent after 127, sounding after 128. The 1 s clip then
// takes 64 frames, plus one for the release.
TEST(AudioLogic, ADelayedPlayIsRegisteredAtOnce) {
  AudioFixture a;
  a.addClip("Later", 1.0);
  int id = AudioLogic::PlayDelayed(2, "Later");
  ASSERT_NE(id, 0);
  EXPECT_TRUE(AudioLogic::IsPlaying(id));
  EXPECT_EQ(AudioLogic::IsPlaying("Later"), id);
  AudioObj& obj = a.objectOf(id);
  a.frames(127);
  EXPECT_FALSE(obj.Source()->isPlaying());
  a.frames(1);
  EXPECT_TRUE(obj.Source()->isPlaying());
  a.frames(64 + 1);
  EXPECT_FALSE(AudioLogic::IsPlaying(id));
  EXPECT_EQ(AudioLogic::IsPlaying("Later"), 0);
}

// A stop by name reaches a single object, the earliest in use. Until that one is released it still
// answers to the name, so a second stop in the same frame is spent on it and the other sound plays
// on untouched.
TEST(AudioLogic, StopByNameStopsTheFirstHandedOut) {
  AudioFixture a;
  a.addClip("Hum", 10.0);
  int first = AudioLogic::Play("Hum");
  int second = AudioLogic::Play("Hum");
  AudioLogic::Stop("Hum");
  EXPECT_EQ(a.objectOf(first).State(), AudioState::stop);
  EXPECT_EQ(a.objectOf(second).State(), AudioState::playing);
  AudioLogic::Stop("Hum", 0.5f);  // the first still counts until it is released
  EXPECT_FALSE(a.objectOf(second).IsStopping());
  // This frame releases the first object, which leaves the second as the earliest of that name.
  a.frames(1);
  AudioLogic::Stop("Hum", 0.5f);
  EXPECT_TRUE(a.objectOf(second).IsStopping());
}

TEST(AudioLogic, StopsWithoutFadeOutInEveryState) {
  AudioFixture a;
  a.addClip("Hum", 10.0);
  // Each row brings a fresh play into one state before the stop. The lambdas capture nothing, so
  // they convert to plain function pointers.
  struct Case {
    const char* state;
    void (*prepare)(AudioObj&);
  };
  const Case cases[] = {
      {"playing", [](AudioObj&) {}},
      {"paused", [](AudioObj& o) { o.Pause(); }},
      {"delayed", [](AudioObj& o) { o.PlayAfter(1); }},
      {"fading out", [](AudioObj& o) { o.Stop(1); }},
  };
  for (const Case& c : cases) {
    // Emptied for each row, so the count of one below means that this stop announced its end
    // exactly once.
    a.ended.clear();
    int id = AudioLogic::Play("Hum");
    c.prepare(a.objectOf(id));
    AudioLogic::Stop(id);
    EXPECT_EQ(a.objectOf(id).State(), AudioState::stop) << c.state;
    a.frames(1);
    ASSERT_EQ(a.ended.size(), 1u) << c.state;
    EXPECT_EQ(a.ended[0].id, id) << c.state;
  }
}

// Debug is on so that a message, if there were one, would be written. Callers may therefore keep
// an id and stop it late, with or without a fade. Fading the volume of an ended id does log.
TEST(AudioLogic, StoppingAnEndedIdDoesNothingAndSaysNothing) {
  AudioFixture a({.debug = true});
  a.addClip("Blip", 0.25);
  int id = AudioLogic::Play("Blip");
  a.frames(17);
  ASSERT_FALSE(AudioLogic::IsPlaying(id));
  eng::Log::clear();
  AudioLogic::Stop(id);
  AudioLogic::Stop(id, 1);
  EXPECT_TRUE(eng::Log::lines().empty());
}

// The pause is remembered for the channel, not just applied to what is playing. A clip started
// meanwhile gets its id but begins paused, and unpausing the channel resumes it along with the
// older one.
TEST(AudioLogic, APausedChannelHoldsClipsStartedOnItButNotPlaylists) {
  AudioFixture a;
  a.addClip("Zap", 10.0, Channel::Fx);
  a.addClip("Song", 10.0, Channel::Music);
  a.addPlaylist("Mix", {"Zap"});
  int playing = AudioLogic::Play("Zap");
  AudioLogic::PauseChannel(Channel::Fx);
  EXPECT_TRUE(a.logic().IsChannelPaused(Channel::Fx));
  EXPECT_EQ(a.objectOf(playing).State(), AudioState::pause);

  int zap = AudioLogic::Play("Zap");
  int song = AudioLogic::Play("Song");
  // The playlist's only track is on the paused channel, yet it plays: the hold is applied to clips
  // started by themselves.
  int mix = AudioLogic::Play("Mix");
  EXPECT_EQ(a.objectOf(zap).State(), AudioState::pause);
  EXPECT_TRUE(a.objectOf(zap).Source()->isPaused());
  EXPECT_EQ(a.objectOf(song).State(), AudioState::playing);
  EXPECT_EQ(a.objectOf(mix).State(), AudioState::playing);

  AudioLogic::UnPauseChannel(Channel::Fx);
  EXPECT_FALSE(a.logic().IsChannelPaused(Channel::Fx));
  EXPECT_EQ(a.objectOf(zap).State(), AudioState::playing);
  EXPECT_EQ(a.objectOf(playing).State(), AudioState::playing);
  a.frames(1);
  EXPECT_TRUE(a.objectOf(zap).Source()->isPlaying());
}

// One sound per channel, None included, with their states read as a string in the order Music,
// Voice, Fx, None. So -ppp means that only the music plays on.
TEST(AudioLogic, PauseAllAudioCanSpareMusicAndUnPauseAllResumesEveryChannel) {
  AudioFixture a;
  const Channel channels[] = {Channel::Music, Channel::Voice, Channel::Fx, Channel::None};
  std::vector<int> ids;
  for (Channel c : channels) {
    std::string name = "On" + toString(c);
    a.addClip(name, 10.0, c);
    ids.push_back(AudioLogic::Play(name));
  }
  auto states = [&] {
    std::string s;
    for (int id : ids) s += a.objectOf(id).State() == AudioState::pause ? "p" : "-";
    return s;
  };
  AudioLogic::PauseAllAudio(true);
  EXPECT_EQ(states(), "-ppp");
  EXPECT_FALSE(a.logic().IsChannelPaused(Channel::Music));
  // Pausing again without the exception adds the music and leaves the others paused, and a single
  // unpause must then be enough to resume them.
  AudioLogic::PauseAllAudio(false);
  EXPECT_EQ(states(), "pppp");
  AudioLogic::UnPauseAllAudio();
  EXPECT_EQ(states(), "----");
  for (Channel c : channels) EXPECT_FALSE(a.logic().IsChannelPaused(c));
}

// No frame runs between the calls, so stopped objects are still registered and objectOf can look
// them up.
TEST(AudioLogic, StopAllAudioCanSpareMusic) {
  AudioFixture a;
  a.addClip("Song", 10.0, Channel::Music);
  a.addClip("Zap", 10.0, Channel::Fx);
  a.addClip("Talk", 10.0, Channel::Voice);
  int song = AudioLogic::Play("Song"), zap = AudioLogic::Play("Zap"),
      talk = AudioLogic::Play("Talk");
  AudioLogic::StopAllAudio(true);
  EXPECT_EQ(a.objectOf(song).State(), AudioState::playing);
  EXPECT_EQ(a.objectOf(zap).State(), AudioState::stop);
  EXPECT_EQ(a.objectOf(talk).State(), AudioState::stop);
  AudioLogic::StopAllAudio(false);
  EXPECT_EQ(a.objectOf(song).State(), AudioState::stop);
}

// With a time given the sound enters a fade and is still stopping, while without one it goes
// straight to the stop state. The music is checked between the two calls, before its own channel
// is stopped.
TEST(AudioLogic, StopChannelFadesOutOnlyThatChannel) {
  AudioFixture a;
  a.addClip("Song", 10.0, Channel::Music);
  a.addClip("Zap", 10.0, Channel::Fx);
  int song = AudioLogic::Play("Song"), zap = AudioLogic::Play("Zap");
  AudioLogic::StopChannel(Channel::Fx, 0.7f);
  EXPECT_TRUE(a.objectOf(zap).IsStopping());
  EXPECT_FLOAT_EQ(a.objectOf(zap).FadeTime(), 0.7f);
  EXPECT_FALSE(a.objectOf(song).IsStopping());
  AudioLogic::StopChannel(Channel::Music);
  EXPECT_EQ(a.objectOf(song).State(), AudioState::stop);
}

TEST(AudioLogic, VolumeChangesApplyAtOnceToPlayingObjectsOnly) {
  AudioFixture a({.maxAudioSources = 2});
  a.addClip("Song", 10.0, Channel::Music);
  // Taken from the back of the free list because plays take from the front, so this object stays
  // idle.
  AudioObj& idle = *a.logic().freeObjects().back();
  const float idleBefore = idle.Source()->volume;
  AudioObj& song = a.objectOf(AudioLogic::Play("Song"));
  ASSERT_NE(&song, &idle);
  EXPECT_FLOAT_EQ(song.Source()->volume, 1.0f);
  a.logic().SetMusicVolume(0.5f);
  EXPECT_FLOAT_EQ(song.Source()->volume, 0.5f);
  EXPECT_FLOAT_EQ(idle.Source()->volume, idleBefore);
  a.logic().SetVolume(2.0f);  // clamped
  EXPECT_FLOAT_EQ(a.logic().Volume(), 1.0f);
  a.logic().SetVolume(0);
  // Going down to 0 and back to 1 restores 0.5, so the source's volume is worked out afresh from
  // the separate settings. Scaling the current value would leave it stuck at 0.
  EXPECT_FLOAT_EQ(song.Source()->volume, 0.0f);
  a.logic().SetVolume(1);
  EXPECT_FLOAT_EQ(song.Source()->volume, 0.5f);
  // A channel outside the enumeration gets 1 here for an input of 0.5, not a silent 0.
  EXPECT_FLOAT_EQ(a.logic().NormalizeVolume(0.5f, static_cast<Channel>(9)), 1.0f);
}

// Two seconds are 128 frames, so after 64 both fades stand at one half and after 128 they have
// swapped. The faded-out sound needs two frames more before its end has been announced.
TEST(AudioLogic, CrossFadeFadesOneOutWhileTheOtherFadesIn) {
  AudioFixture a;
  a.addClip("Old", 10.0, Channel::Music);
  a.addClip("Environment", 30.0, Channel::Music);
  int old = AudioLogic::Play("Old", 0, true);
  int env = AudioLogic::CrossFade(old, "Environment", 2, true);
  ASSERT_NE(env, 0);
  AudioObj& out = a.objectOf(old);
  AudioObj& in = a.objectOf(env);
  a.frames(64);
  EXPECT_FLOAT_EQ(out.defaultVolume(), 0.5f);
  EXPECT_FLOAT_EQ(in.defaultVolume(), 0.5f);
  a.frames(64);
  EXPECT_FLOAT_EQ(out.defaultVolume(), 0.0f);
  EXPECT_FLOAT_EQ(in.defaultVolume(), 1.0f);
  a.frames(2);
  ASSERT_EQ(a.ended.size(), 1u);
  EXPECT_EQ(a.ended[0].id, old);
  EXPECT_TRUE(in.Source()->loop);

  // An origin with less than the fade left fades out over what is left.
  a.addClip("Tail", 1.0);
  // After 32 frames half of the one-second clip is left. That is shorter than the 2 s asked for,
  // so the fade out takes 0.5 s.
  int tail = AudioLogic::Play("Tail");
  a.frames(32);
  AudioLogic::CrossFade("Tail", "Environment", 2);
  EXPECT_FLOAT_EQ(a.objectOf(tail).FadeTime(), 0.5f);
}

// Fading to 0 also ends the sound. The fade of 1 s takes 64 frames, the id still counts after 65
// and is gone after 66.
TEST(AudioLogic, AFadeToZeroEndsThePlay) {
  AudioFixture a({.debug = true});
  a.addClip("Hum", 10.0);
  int id = AudioLogic::Play("Hum");
  EXPECT_TRUE(AudioLogic::FadeVolume(id, 0, 1));
  a.frames(65);
  EXPECT_TRUE(AudioLogic::IsPlaying(id));
  a.frames(1);
  ASSERT_EQ(a.ended.size(), 1u);
  EXPECT_EQ(a.ended[0].id, id);
  EXPECT_FALSE(AudioLogic::IsPlaying(id));

  // FadeVolume returns whether it found something to fade. By id or by name, an ended sound gives
  // false and, with debug on, a message.
  EXPECT_FALSE(AudioLogic::FadeVolume(id, 0.5f, 1));
  EXPECT_TRUE(a.logged("No audio to stop with id " + std::to_string(id)));
  EXPECT_FALSE(AudioLogic::FadeVolume("Hum", 0.5f, 1));
  EXPECT_TRUE(a.logged("No audio to stop or Hum not exists in ClipsLibrary or Playlists"));
  int again = AudioLogic::Play("Hum");
  EXPECT_TRUE(AudioLogic::FadeVolume("Hum", 0.5f, 1));
  EXPECT_TRUE(AudioLogic::FadeVolume(Channel::Fx, 0.25f, 1));
  EXPECT_TRUE(a.objectOf(again).IsFading());
}

// Playlists can be made from a text that clip names are matched against or from a list of track
// names. A name already held by a clip is refused with null, while one held by a playlist replaces
// it.
TEST(AudioLogic, RunTimePlaylists) {
  AudioFixture a({.debug = true});
  for (const char* name : {"StepA", "StepB", "Roar"}) a.addClip(name, 0.25);
  a.addPlaylist("Walk", {"StepA"});

  EXPECT_EQ(AudioLogic::CreatePlaylist("Roar", "Step"), nullptr);
  EXPECT_TRUE(
      a.logged("Roar playlist creation went wrong. The name is already taken by a ClipAudio in the "
               "ClipsLibrary"));
  // The text matches no clip, and here that gives null instead of an empty playlist.
  EXPECT_EQ(AudioLogic::CreatePlaylist("Nothing", "Zzz"), nullptr);

  // The old Walk held StepA alone. Two tracks in the new one show that it was replaced, not kept.
  auto steps = AudioLogic::CreatePlaylist("Walk", "Step");
  ASSERT_TRUE(steps);
  EXPECT_EQ(AudioLogic::GetPlaylist("Walk"), steps);
  EXPECT_TRUE(a.logged("Playlist with name Walk already exists. Overwriting!"));
  EXPECT_EQ(steps->ToString(), "[AudioPlaylist Walk : \n StepA StepB ]");
  EXPECT_EQ(steps->option, PlaylistOption::onceContinuous);

  // Empty text matches every clip, so the playlist gets all three.
  auto everything = AudioLogic::CreatePlaylist("All", "");
  ASSERT_TRUE(everything);
  EXPECT_EQ(everything->playlist.size(), 3u);

  // The list form keeps the order given and drops names without a clip: Roar, Ghost, StepB becomes
  // Roar, StepB.
  auto named =
      AudioLogic::CreatePlaylist("Pick", std::vector<std::string>{"Roar", "Ghost", "StepB"});
  ASSERT_TRUE(named);
  EXPECT_EQ(named->ToString(), "[AudioPlaylist Pick : \n Roar StepB ]");
  EXPECT_TRUE(a.logged("Ghost doesn't exists in the clips library, removed from playlist Pick"));
  EXPECT_EQ(AudioLogic::CreatePlaylist("Empty", std::vector<std::string>{}), nullptr);
  EXPECT_TRUE(a.logged(
      "Empty playlist creation went wrong. The name is already taken by a ClipAudio in the "
      "ClipsLibrary or the list of track is empty"));

  // From names none of which is a clip: an empty playlist, which plays nothing.
  auto ghosts = AudioLogic::CreatePlaylist("Ghosts", std::vector<std::string>{"Ghost"});
  ASSERT_TRUE(ghosts);
  EXPECT_TRUE(ghosts->playlist.empty());
  const std::size_t freeBefore = a.logic().freeObjects().size();
  // A play of an empty playlist returns 0 and leaves the pool as it was, yet its end is announced
  // once. Listeners have to expect an end for a play that never sounded.
  EXPECT_EQ(AudioLogic::Play("Ghosts"), 0);
  EXPECT_EQ(a.logic().freeObjects().size(), freeBefore);
  EXPECT_TRUE(a.logic().usedObjects().empty());
  ASSERT_EQ(a.ended.size(), 1u);
  EXPECT_EQ(a.ended[0].whatsEnd, "Ghosts");

  // Run-time playlists live in the lookup only: initialising the library again forgets them.
  a.library().Initialize();
  // A playlist that must outlast Initialize has to be in the library's own list, as the fixture's
  // addPlaylist does.
  EXPECT_EQ(AudioLogic::GetPlaylist("Pick"), nullptr);
}

// The pool has a single object, so the second play reuses the one that followed the bee. If the
// old target were kept, the frames that follow would pull the sound from (0, 2, 0) to (5, 0, 0).
TEST(AudioLogic, APlayAtAPositionStaysThereAfterTheObjectFollowedAnEmitter) {
  AudioFixture a;
  a.addClip("Blip", 0.25);
  eng::SceneObject& bee = a.fixture().object("Bee");
  bee.transform().setPosition({5, 0, 0});
  AudioObj& obj = a.objectOf(AudioLogic::Play("Blip", bee.transform()));
  a.frames(17);
  ASSERT_EQ(a.ended.size(), 1u);
  AudioObj& again = a.objectOf(AudioLogic::Play("Blip", glm::vec3(0, 2, 0)));
  ASSERT_EQ(&again, &obj);
  a.frames(3);
  EXPECT_NEAR(glm::distance(obj.transform().position(), glm::vec3(0, 2, 0)), 0.0f, 1e-5f);
}

// The fixture subscribed its recorder before this listener. The recorder has to look at the free
// list before the new play takes the object out again.
TEST(AudioLogic, TheEndIsAnnouncedWithTheObjectBackInFreeSoAListenerMayPlayAtOnce) {
  AudioFixture a;
  a.addClip("First", 0.25);
  a.addClip("Next", 10.0);
  int next = 0;
  auto sub = AudioLogic::onPlayEnd().add([&](int, const std::string& what) {
    if (what == "First") next = AudioLogic::Play("Next");
  });
  int first = AudioLogic::Play("First");
  AudioObj& obj = a.objectOf(first);
  a.frames(17);
  // The listener refers to a local variable. Removing it ahead of the assertions matters because a
  // failed ASSERT returns at once and would leave it subscribed.
  AudioLogic::onPlayEnd().remove(sub);
  ASSERT_EQ(a.ended.size(), 1u);
  EXPECT_TRUE(a.ended[0].objectWasFree);
  ASSERT_NE(next, 0);
  // The single pooled object was handed out again from inside the announcement and keeps its
  // new play.
  EXPECT_EQ(&a.objectOf(next), &obj);
  ASSERT_TRUE(obj.clip());
  EXPECT_EQ(obj.clip()->clipName, "Next");
  EXPECT_EQ(obj.State(), AudioState::playing);
  // A few more frames show that the release of the first play, which was still under way when the
  // new one began, does not stop it later.
  a.frames(5);
  EXPECT_TRUE(obj.Source()->isPlaying());
}

// Both calls are misuse and must change nothing: the free list does not get a second entry for the
// same object, and releasing an unknown id announces no end.
TEST(AudioLogic, PoolMessagesAreLoggedEvenWithoutDebug) {
  AudioFixture a;
  AudioObj& obj = *a.logic().freeObjects().front();
  a.logic().AddObjectToPool(obj);
  EXPECT_TRUE(a.logged("The audioObj is already in the pool, use UnLockObject instead!"));
  EXPECT_EQ(a.logic().freeObjects().size(), 1u);
  a.logic().ReleaseObject(99, "Ghost");
  EXPECT_TRUE(a.logged("PlayID : 99 not found in the PlayDictionary...something went wrong."));
  EXPECT_TRUE(a.ended.empty());
}

// Stop, Pause and UnPause write the same text, which gives the count of 3. The second row expects
// none after the first has logged, so each fixture has to begin with an empty log.
TEST(AudioLogic, DebugMessagesOnlyInTheAuthoringBuild) {
  struct Case {
    bool debug;
    bool expectMessages;
  };
  for (Case c : {Case{true, true}, Case{false, false}}) {
    AudioFixture a({.debug = c.debug});
    AudioLogic::Stop("Ghost");
    AudioLogic::Pause("Ghost");
    AudioLogic::UnPause("Ghost");
    AudioLogic::Play("Ghost");
    a.logic().Init();
    // The search is for the exact text, and its CLipsLibrary is spelled differently from the
    // FadeVolume message.
    EXPECT_EQ(eng::Log::count("No audio to stop or Ghost not exists in CLipsLibrary or Playlists"),
              c.expectMessages ? 3u : 0u);
    EXPECT_EQ(a.logged("Cannot play Ghost."), c.expectMessages);
    EXPECT_EQ(a.logged("AudioLogic Initialized"), c.expectMessages);
  }
  // Asking for debug in a build that is not the authoring one is overruled by Init.
  AudioFixture plain;
  plain.logic().audioLogicDebug = true;
  plain.logic().Init();
  EXPECT_FALSE(plain.logic().audioLogicDebug);
}

// The four real channels are all named in the tests above, and 7 is none of them. Such a value is
// logged and the call returns normally, with no pause recorded for it.
TEST(AudioLogic, AChannelOutsideTheEnumerationIsAFailureThatIsLogged) {
  AudioFixture a({.debug = true});
  const Channel bad = static_cast<Channel>(7);
  AudioLogic::PauseChannel(bad);
  EXPECT_TRUE(a.logged("AudioLogic: there is no channel 7"));
  EXPECT_TRUE(a.logged("No audio to pause in channel: 7"));
  AudioLogic::UnPauseChannel(bad);
  EXPECT_TRUE(a.logged("No audio to unpause in channel: 7"));
  EXPECT_FALSE(a.logic().IsChannelPaused(bad));
}

// Each way of asking ends in the same empty result as an unknown name: 0 for a play and null for a
// clip or playlist. A null clip pointer also plays nothing.
TEST(AudioLogic, WithoutALibraryPlaysGiveZeroAndSayWhy) {
  AudioFixture a;
  a.logic().clipsLibrary = nullptr;
  EXPECT_EQ(AudioLogic::Play("Fly"), 0);
  EXPECT_TRUE(a.logged("AudioLogic has no clips library"));
  EXPECT_EQ(AudioLogic::GetClip("Fly"), nullptr);
  EXPECT_EQ(AudioLogic::CreatePlaylist("P", "F"), nullptr);
  EXPECT_EQ(AudioLogic::Play(ClipAudioPtr()), 0);
}

// Loading replaces the manager's library while the pool keeps its two objects. Clips and playlists
// are looked up separately, so GetClip does not find a name that belongs to a playlist.
TEST(AudioLogic, LoadsAnotherLibraryFromResources) {
  AudioFixture a({.maxAudioSources = 2});
  EXPECT_TRUE(AudioLogic::LoadClipsLibraryFromResources("audio/Characters/TRex"));
  EXPECT_EQ(a.logic().clipsLibrary->name, "audio/Characters/TRex");
  EXPECT_TRUE(AudioLogic::GetClip("idle"));
  EXPECT_EQ(AudioLogic::GetClip("attack"), nullptr);  // a playlist, not a clip
  EXPECT_TRUE(AudioLogic::GetPlaylist("attack"));
  EXPECT_EQ(a.logic().CounterSource(), 2);  // the pool is not rebuilt
  EXPECT_NE(AudioLogic::Play("attack"), 0);

  // A failed load leaves no library at all: the previous one is not kept, so plays give 0 until
  // another is loaded.
  EXPECT_FALSE(AudioLogic::LoadClipsLibraryFromResources("../../etc/passwd"));
  EXPECT_EQ(a.logic().clipsLibrary, nullptr);
}

// Uses the bare engine fixture, because AudioFixture would already have made a manager. The first
// static call creates one from the template, and being persistent it stays when the scene changes.
TEST(AudioLogic, IsMadeFromItsTemplateWhenAScenePlaysWithoutOne) {
  eng::testing::EngineFixture f;
  EXPECT_EQ(eng::findObjectOfType<AudioLogic>(), nullptr);
  int id = AudioLogic::Play("Environment", 1.5f, true);
  EXPECT_NE(id, 0);
  AudioLogic* logic = AudioLogic::Instance();
  ASSERT_TRUE(logic);
  EXPECT_EQ(logic->sceneObject().name(), "AudioLogic(Clone)");
  EXPECT_TRUE(logic->sceneObject().persistent());
  EXPECT_EQ(logic->CounterSource(), 8);
  EXPECT_EQ(logic->clipsLibrary->name, "audio/MainClipsLibrary");
}

// The fixture's own library is empty, so a play id for Fly can only come from the library set
// here. OnValidate is called by hand after the field is set, as a test has no editor to do it.
TEST(AudioLogic, FieldsSetAfterCreationTakeEffect) {
  AudioFixture a;
  eng::GlobalRefContext refs;
  eng::Registry::setField(a.logic(), "clipsLibrary", "audio/MainClipsLibrary", refs);
  a.logic().OnValidate();
  EXPECT_NE(AudioLogic::Play("Fly", 0.2f, true), 0);
}

// Walks through the report with one running position: each label must start exactly there and be
// followed by at least one digit. Any extra text between the figures would make the next label
// miss.
TEST(AudioLogicUtility, ProfileReportsFiveHeapFigures) {
  const std::string report = AudioLogicUtility::Utility::Profile();
  const char* labels[] = {"HeapSize: ", "HeapUsedSize: ", "TotalAllocatedMemory: ",
                          "TotalReservedMemory: ", "TotalUnusedReservedMemory: "};
  std::size_t at = 0;
  for (const char* label : labels) {
    ASSERT_EQ(report.compare(at, std::strlen(label), label), 0) << report;
    at += std::strlen(label);
    // The last figure runs to the end of the text, where find_first_not_of gives npos, so the
    // length of the report stands in for the end of its digits.
    std::size_t digits = report.find_first_not_of("0123456789", at);
    EXPECT_GT((digits == std::string::npos ? report.size() : digits), at) << report;
    at = digits == std::string::npos ? report.size() : digits + 1;  // past the line break
  }
  EXPECT_NE(report.back(), '\n');
  // Five lines are parted by four line breaks, with none after the last.
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 4);
}

}  // namespace
}  // namespace arbook
