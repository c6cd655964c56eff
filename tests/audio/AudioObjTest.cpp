// Audio objects: one play at a time, its fades, stops, pauses, delayed starts and playlists, on
// the virtual backend under 1/64 s frames.
#include <gtest/gtest.h>

#include "audio/AudioRandom.h"
#include "tests/audio/AudioFixture.h"

namespace arbook {
namespace {

using testing::AudioFixture;

// Reads the volume on the engine source, after master and channel scaling, where defaultVolume()
// gives the object's own value before that scaling.
float sourceVolume(AudioObj& obj) {
  return obj.Source()->volume;
}

// Compares each axis on its own, so a failure names the axis that is off.
void expectAt(const AudioObj& obj, glm::vec3 p) {
  glm::vec3 at = obj.transform().position();
  EXPECT_NEAR(at.x, p.x, 1e-5f);
  EXPECT_NEAR(at.y, p.y, 1e-5f);
  EXPECT_NEAR(at.z, p.z, 1e-5f);
}

// The end takes three steps: the source stops and the object goes to stop, one frame later the end
// is announced, and by then the object is back at none with both clip references cleared.
TEST(AudioObj, ANonLoopingClipEndsAndIsAnnouncedTheFrameAfter) {
  AudioFixture a;
  a.addClip("Chirp", 0.5);
  int id = AudioLogic::Play("Chirp");
  AudioObj& obj = a.objectOf(id);
  // 31 frames are 31/64 = 0.484 s, one frame short of the clip's 0.5 s.
  a.frames(31);
  EXPECT_EQ(obj.State(), AudioState::playing);
  EXPECT_TRUE(obj.Source()->isPlaying());
  a.frames(1);  // 0.5 s: the source has stopped, the object sees it
  EXPECT_EQ(obj.State(), AudioState::stop);
  EXPECT_TRUE(a.ended.empty());
  a.frames(1);
  ASSERT_EQ(a.ended.size(), 1u);
  EXPECT_EQ(a.ended[0].id, id);
  EXPECT_EQ(a.ended[0].whatsEnd, "Chirp");
  EXPECT_TRUE(a.ended[0].objectWasFree);
  EXPECT_EQ(obj.State(), AudioState::none);
  EXPECT_EQ(obj.clip(), nullptr);
  EXPECT_EQ(obj.Source()->clip, nullptr);
}

// Playing time adds up across loops instead of restarting with the clip: 64 frames are four rounds
// of the 0.25 s clip and count as 1 s. The 32 paused frames add nothing, and 16 more frames after
// the pause give 1.25 s.
TEST(AudioObj, ALoopingClipGoesOnAndCountsOnlyAudibleTime) {
  AudioFixture a;
  a.addClip("Buzz", 0.25);
  int id = AudioLogic::Play("Buzz", 0, true);
  AudioObj& obj = a.objectOf(id);
  a.frames(64);
  EXPECT_EQ(obj.State(), AudioState::playing);
  EXPECT_FLOAT_EQ(obj.PlayingTime(), 1.0f);
  EXPECT_TRUE(obj.Pause());
  a.frames(32);
  EXPECT_FLOAT_EQ(obj.PlayingTime(), 1.0f);
  EXPECT_TRUE(obj.UnPause());
  a.frames(16);
  EXPECT_FLOAT_EQ(obj.PlayingTime(), 1.25f);
  EXPECT_TRUE(a.ended.empty());
}

// Asks for a 10 s fade when less of the clip is left, so the fade has to be cut. What is left is
// measured in real time: 2 s of clip take 2 s at normal pitch, but only 1 s when the pitch is an
// octave up and the clip runs twice as fast.
TEST(AudioObj, AFadeIsShortenedToWhatIsLeftOfTheClipAtItsPitch) {
  struct Case {
    int semitones;
    float expectedFade;
  };
  for (Case c : {Case{0, 2.0f}, Case{12, 1.0f}}) {
    AudioFixture a;
    a.addClip("Long", 4.0);
    AudioSet set;
    set.pitch = c.semitones;
    AudioObj& obj = a.objectOf(AudioLogic::Play("Long", 0, false, &set));
    // At 12 semitones 64 frames already use up 2 s of the clip, the same as 128 frames at normal
    // pitch.
    a.frames(c.semitones == 0 ? 128 : 64);  // 2 s of the clip left, either way
    ASSERT_TRUE(obj.Fade(0.5f, 10));
    EXPECT_FLOAT_EQ(obj.FadeTime(), c.expectedFade) << c.semitones;
    // Stops one frame before the fade is due to end, so both a fade that ends early and one that
    // ends late are caught.
    a.frames(int(c.expectedFade * 64) - 1);
    EXPECT_GT(obj.defaultVolume(), 0.5f);
    a.frames(1);
    EXPECT_FLOAT_EQ(obj.defaultVolume(), 0.5f) << c.semitones;
  }
}

TEST(AudioObj, AFadeInRisesLinearlyToTheSetVolume) {
  AudioFixture a;
  a.addClip("Song", 10.0, Channel::Music, 0.8f);
  AudioObj& obj = a.objectOf(AudioLogic::Play("Song", 0.25f));
  EXPECT_EQ(obj.defaultVolume(), 0.0f);
  EXPECT_EQ(sourceVolume(obj), 0.0f);
  a.frames(4);
  EXPECT_FLOAT_EQ(obj.defaultVolume(), 0.2f);
  a.frames(4);
  EXPECT_FLOAT_EQ(obj.defaultVolume(), 0.4f);
  a.frames(8);
  EXPECT_FLOAT_EQ(obj.defaultVolume(), 0.8f);
  // The target volume is reached on frame 16, but the fade is still reported until the next update
  // clears it.
  EXPECT_TRUE(obj.IsFading());
  a.frames(1);
  EXPECT_FALSE(obj.IsFading());
  EXPECT_FLOAT_EQ(sourceVolume(obj), 0.8f);

  // Fading in over longer than the clip lasts is cut to the clip.
  a.addClip("Short", 0.25);
  AudioObj& shortObj = a.objectOf(AudioLogic::Play("Short", 1.0f));
  EXPECT_FLOAT_EQ(shortObj.FadeTime(), 0.25f);
}

// At 60 frames a second no fade length is a sum of whole frame times, so these show a fade that
// must still end on its last frame, and a play that ends while its fade is under way.
TEST(AudioObj, AFadeOfWholeFramesEndsOnItsLastFrame) {
  AudioFixture a;
  // 0.3 s is 18 frames at this rate, so 9 frames bring the volume to half of 0.6.
  a.fixture().setFrameSeconds(1.0 / 60);
  a.addClip("Song", 10.0, Channel::Music, 0.6f);
  AudioObj& obj = a.objectOf(AudioLogic::Play("Song", 0.3f));
  a.frames(9);
  EXPECT_NEAR(obj.defaultVolume(), 0.3f, 1e-5f);
  a.frames(9);
  // Compared exactly, unlike the halfway value: the last step has to land on the target itself,
  // not on a sum of rounded steps close to it.
  EXPECT_EQ(obj.defaultVolume(), 0.6f);
  a.frames(1);
  EXPECT_FALSE(obj.IsFading());
}

// The same object serves two plays in a row. Whatever the first play's cut fade left behind, such
// as its progress or the stopping mark, would show up in the second, so each case pairs a way of
// ending with the kind of play that would reveal it.
TEST(AudioObj, APlayThatEndsDuringItsFadeLeavesNothingOfItToTheNextPlay) {
  struct Case {
    const char* name;
    void (*endWhileFading)();  // plays the 0.2 s "Blip" so that it ends during a fade
    void (*check)(AudioFixture&, AudioObj&);
  };
  const Case cases[] = {
      {"a fade-in cut to the clip, then a fade-in", [] { AudioLogic::Play("Blip", 0.3f); },
       [](AudioFixture&, AudioObj& obj) {
         AudioLogic::Play("Tone", 0.25f);
         // The new fade has to begin from silence, with its own progress, even though the last one
         // was cut off by the end of its clip.
         EXPECT_EQ(obj.defaultVolume(), 0.0f);
         EXPECT_TRUE(obj.IsFading());
       }},
      {"a fade-in cut to the clip, then a plain play", [] { AudioLogic::Play("Blip", 0.3f); },
       [](AudioFixture& a, AudioObj& obj) {
         AudioLogic::Play("Tone");
         a.frames(2);
         // With no fade asked for, the volume is the clip's 0.6 and no leftover fade may move it.
         EXPECT_FLOAT_EQ(obj.defaultVolume(), 0.6f);
         EXPECT_FALSE(obj.IsFading());
       }},
      {"a fade-out cut to the clip, then a stop with fade-out",
       [] { AudioLogic::Stop(AudioLogic::Play("Blip"), 1.0f); },
       [](AudioFixture& a, AudioObj& obj) {
         AudioLogic::Play("Tone");
         // If the stopping mark of the last play survived, this would count as a second stop
         // request and end the play at once. Instead a new 60-frame fade starts, and 30 frames
         // later the volume is half of 0.6.
         EXPECT_TRUE(obj.Stop(1));
         EXPECT_TRUE(obj.IsStopping());
         EXPECT_EQ(obj.State(), AudioState::playing);
         a.frames(30);
         EXPECT_NEAR(obj.defaultVolume(), 0.3f, 1e-5f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With a single source the second play has no other object to go to, so it must reuse this
    // one.
    AudioFixture a({.maxAudioSources = 1});
    a.fixture().setFrameSeconds(1.0 / 60);
    a.addClip("Blip", 0.2);
    a.addClip("Tone", 10.0, Channel::Fx, 0.6f);
    // Taken before anything plays, while the only object is still in the free list. The reference
    // is used for both plays.
    AudioObj& obj = *a.logic().freeObjects().front();
    c.endWhileFading();
    ASSERT_TRUE(obj.IsFading());
    a.frames(14);  // the clip ends at frame 12 and is announced the frame after
    ASSERT_EQ(a.ended.size(), 1u);
    // Both marks must be gone before the next play starts; the case's own check then looks at what
    // that play does.
    EXPECT_FALSE(obj.IsFading());
    EXPECT_FALSE(obj.IsStopping());
    c.check(a, obj);
  }
}

// One object is taken through each state in which a stop can arrive. Only a play that is audible
// and not yet stopping gets the fade; in the other states the request takes effect at once or is
// refused.
TEST(AudioObj, StopWithFadeOutInEveryState) {
  AudioFixture a({.maxAudioSources = 1});
  a.addClip("Tone", 10.0);

  // Idle: nothing to stop.
  AudioObj& obj = *a.logic().freeObjects().front();
  EXPECT_FALSE(obj.Stop(1));
  EXPECT_FALSE(obj.Stop());

  // Playing: fades out over the second, then stops and announces.
  int id = AudioLogic::Play("Tone");
  ASSERT_EQ(&a.objectOf(id), &obj);
  EXPECT_TRUE(obj.Stop(1));
  EXPECT_TRUE(obj.IsStopping());
  a.frames(32);
  EXPECT_FLOAT_EQ(obj.defaultVolume(), 0.5f);
  a.frames(32);
  EXPECT_FLOAT_EQ(obj.defaultVolume(), 0.0f);
  // After 64 frames the volume is zero, yet the object still counts as playing. Frame 65 moves it
  // to stop and frame 66 announces the end.
  EXPECT_EQ(obj.State(), AudioState::playing);
  a.frames(1);
  EXPECT_EQ(obj.State(), AudioState::stop);
  a.frames(1);
  ASSERT_EQ(a.ended.size(), 1u);

  // Paused, delayed, or already fading out: at once.
  struct Case {
    const char* state;
    void (*prepare)(AudioObj&);
  };
  const Case cases[] = {
      {"paused", [](AudioObj& o) { o.Pause(); }},
      {"delayed", [](AudioObj& o) { o.PlayAfter(2); }},
      {"fading out", [](AudioObj& o) { o.Stop(1); }},
  };
  // Each round starts a new play on the only object, which works because the round before has
  // brought it back to none.
  for (const Case& c : cases) {
    AudioLogic::Play("Tone");
    c.prepare(obj);
    EXPECT_TRUE(obj.Stop(1)) << c.state;
    // Checked with no frame in between: the stop has to happen inside the call even though one
    // second of fade was asked for.
    EXPECT_EQ(obj.State(), AudioState::stop) << c.state;
    EXPECT_FALSE(obj.IsFading()) << c.state;
    a.frames(1);
    EXPECT_EQ(obj.State(), AudioState::none) << c.state;
  }
  // One end from the full fade-out above and one from each of the three cases.
  EXPECT_EQ(a.ended.size(), 4u);
}

// Walks through idle, playing and paused. A refused request returns false; pausing the running
// play is the one request here that is accepted. A fade is refused both when idle and when paused.
TEST(AudioObj, RequestsThatDoNotFitTheStateChangeNothing) {
  AudioFixture a;
  a.addClip("Tone", 10.0);
  AudioObj& obj = *a.logic().freeObjects().front();
  EXPECT_FALSE(obj.Pause());
  EXPECT_FALSE(obj.UnPause());
  EXPECT_FALSE(obj.Fade(0.5f, 1));
  AudioLogic::Play("Tone");
  EXPECT_FALSE(obj.UnPause());
  EXPECT_TRUE(obj.Pause());
  EXPECT_FALSE(obj.Pause());
  EXPECT_FALSE(obj.Fade(0.5f, 1));
  EXPECT_EQ(obj.State(), AudioState::pause);
}

// A 0.5 s delay is 32 frames. 16 pass before the pause, the 100 paused frames do not count, and
// the remaining 16 pass after it, so the source is still held at the 15th and released at the
// 16th.
TEST(AudioObj, ADelayedStartHoldsTheSourceAndDoesNotCountWhilePaused) {
  AudioFixture a;
  a.addClip("Tone", 10.0);
  AudioObj& now = a.objectOf(AudioLogic::Play("Tone"));
  // 0.01 s is less than one frame of 1/64 s, about 0.0156 s, and the source that is already
  // playing goes on without being held.
  now.PlayAfter(0.01f);
  EXPECT_FALSE(now.IsDelayed());
  EXPECT_TRUE(now.Source()->isPlaying());

  AudioObj& later = a.objectOf(AudioLogic::PlayDelayed(0.5f, "Tone"));
  EXPECT_TRUE(later.Source()->isPaused());
  a.frames(16);
  EXPECT_TRUE(later.Pause());
  a.frames(100);
  EXPECT_TRUE(later.UnPause());
  EXPECT_TRUE(later.Source()->isPaused());  // the rest of the delay still holds it
  a.frames(15);
  EXPECT_TRUE(later.Source()->isPaused());
  a.frames(1);
  EXPECT_TRUE(later.Source()->isPlaying());
  // On the frame of release the clip is still at its beginning; it first advances on the frame
  // after, so none of the sound is skipped.
  EXPECT_DOUBLE_EQ(later.Source()->time(), 0.0);
  a.frames(1);
  EXPECT_DOUBLE_EQ(later.Source()->time(), 1.0 / 64);
}

// The factors multiply: 0.5 master times 0.5 for the sound channel gives 0.25. Moving the running
// play to Channel::None drops the channel factor and leaves the master's 0.5, with no frame needed
// in between.
TEST(AudioObj, SourceVolumeIsScaledByMasterAndChannelVolumes) {
  AudioFixture a;
  a.addClip("Tone", 10.0);
  a.logic().SetVolume(0.5f);
  a.logic().SetSoundVolume(0.5f);
  int id = AudioLogic::Play("Tone");
  AudioObj& obj = a.objectOf(id);
  EXPECT_FLOAT_EQ(sourceVolume(obj), 0.25f);
  AudioSet none;
  none.channel = Channel::None;
  ASSERT_TRUE(AudioLogic::SetAudioSource(id, none));
  EXPECT_FLOAT_EQ(sourceVolume(obj), 0.5f);
}

// A disabled object stops at once and leaves the used list, but its end waits until it is updated
// again. Meanwhile the id still counts as playing, although the object's state is already stop, so
// a caller watching the id sees no end before the announcement.
TEST(AudioObj, DisablingStopsAndTheEndIsAnnouncedWhenItRunsAgain) {
  AudioFixture a;
  a.addClip("Tone", 10.0);
  int id = AudioLogic::Play("Tone");
  AudioObj& obj = a.objectOf(id);
  obj.sceneObject().setActive(false);
  EXPECT_EQ(obj.State(), AudioState::stop);
  EXPECT_TRUE(a.logic().usedObjects().empty());
  a.frames(3);
  EXPECT_TRUE(a.ended.empty());
  EXPECT_TRUE(AudioLogic::IsPlaying(id));
  obj.sceneObject().setActive(true);
  // Enabling puts the object back among the used ones, and the next frame finishes the end left
  // pending.
  EXPECT_EQ(a.logic().usedObjects().size(), 1u);
  a.frames(1);
  ASSERT_EQ(a.ended.size(), 1u);
  EXPECT_EQ(a.ended[0].id, id);
  EXPECT_FALSE(AudioLogic::IsPlaying(id));
}

TEST(AudioObj, FollowsItsEmitterUntilTheEmitterIsGone) {
  AudioFixture a;
  a.addClip("Tone", 10.0);
  // Somewhere other than the origin, so that falling back to the manager cannot be confused with a
  // position reset to zero.
  a.logic().transform().setPosition({1, 0, 0});
  eng::SceneObject& bee = a.fixture().object("Bee");
  bee.transform().setPosition({3, 4, 5});
  AudioObj& obj = a.objectOf(AudioLogic::Play("Tone", bee.transform()));
  a.frames(1);
  expectAt(obj, {3, 4, 5});
  bee.transform().setPosition({6, 4, 5});
  a.frames(1);
  expectAt(obj, {6, 4, 5});
  // Losing the emitter ends only the following: the sound plays on, from the manager's position.
  eng::destroy(bee.ref());
  a.frames(2);
  EXPECT_FALSE(obj.follow);
  expectAt(obj, {1, 0, 0});  // the manager's position
  EXPECT_EQ(obj.State(), AudioState::playing);
}

// ---- Playlists ------------------------------------------------------------------------------

// The tracks a playlist play went through (each 0.25 s long), up to `limit` of them.
std::vector<std::string> tracksPlayed(AudioFixture& a, int id, int limit) {
  AudioObj& obj = a.objectOf(id);
  // The first track is read before any frame runs, because Play has already put its clip on the
  // object.
  std::vector<std::string> tracks{obj.clip()->clipName};
  // The 640 frames, 10 s, bound the loop if a play gets stuck; a track takes 16 frames, so the
  // lists used here need far less.
  for (int frame = 0; frame < 64 * 10 && int(tracks.size()) < limit; ++frame) {
    a.frames(1);
    if (obj.State() == AudioState::none || !obj.clip()) break;
    // A playing time of zero marks the frame on which a track starts. Comparing clip names would
    // miss a track that follows itself, such as T2 after T2 in the random case.
    if (obj.PlayingTime() == 0 && obj.State() == AudioState::playing)
      tracks.push_back(obj.clip()->clipName);
  }
  return tracks;
}

class AudioPlaylists : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"T0", "T1", "T2"}) a.addClip(name, 0.25);
  }
  // The random source is set on the class and not on the fixture, so a picker left in place would
  // reach later tests.
  void TearDown() override { AudioRandom::SetSource(nullptr); }
  AudioFixture a;
};

// Runs each option with a fixed start track or fixed random picks. Start tracks outside the list
// are clamped: 7 and 5 become index 2, and -3 becomes 0. The once-through option wraps round and
// plays every track once, so a start at 1 gives T1, T2, T0 and then the end.
TEST_F(AudioPlaylists, EveryOptionChoosesItsTracks) {
  struct Case {
    PlaylistOption option;
    int startTrack;
    std::vector<int> randomPicks;
    std::vector<std::string> expected;
    bool ends;
  };
  const Case cases[] = {
      {PlaylistOption::onceContinuous, 1, {}, {"T1", "T2", "T0"}, true},
      {PlaylistOption::onceContinuous, 7, {}, {"T2", "T0", "T1"}, true},
      {PlaylistOption::continuous, 1, {}, {"T1", "T2", "T0", "T1", "T2", "T0", "T1"}, false},
      {PlaylistOption::singleTrack, 5, {}, {"T2"}, true},
      {PlaylistOption::singleTrack, -3, {}, {"T0"}, true},
      {PlaylistOption::onceRandom, 0, {1}, {"T1"}, true},
      {PlaylistOption::continuousRandom, 0, {2, 2, 0, 1, 2}, {"T2", "T2", "T0", "T1", "T2"}, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A new name for each case, since the playlists of earlier cases were added to the same
    // fixture.
    const std::string name = "P" + std::to_string(n++);
    a.addPlaylist(name, {"T0", "T1", "T2"}, c.option, c.startTrack);
    // Held by shared pointers because the picker stays set after this iteration's locals are gone.
    auto picks = std::make_shared<std::vector<int>>(c.randomPicks);
    auto next = std::make_shared<std::size_t>(0);
    AudioRandom::SetSource(
        [picks, next](int) { return picks->empty() ? 0 : (*picks)[(*next)++ % picks->size()]; });
    // All cases share one fixture, so ends recorded by the case before must not count towards this
    // one.
    a.ended.clear();
    int id = AudioLogic::Play(name);
    ASSERT_NE(id, 0) << name;
    // A play that ends is given room for one track too many.
    const int limit = int(c.expected.size()) + (c.ends ? 1 : 0);
    EXPECT_EQ(tracksPlayed(a, id, limit), c.expected) << name;
    if (c.ends) {
      a.frames(3);
      ASSERT_EQ(a.ended.size(), 1u) << name;
      EXPECT_EQ(a.ended[0].whatsEnd, name);  // the playlist's name, not the last track's
    } else {
      EXPECT_TRUE(a.ended.empty()) << name;
      // The endless options have to be stopped by hand, or they would play on into the next case.
      AudioLogic::Stop(id);
      a.frames(1);
    }
  }
}

// Unlike a single clip, which is at stop on the frame its source ends, a playlist first asks for a
// stop with fade-out. That adds a frame: fade on frame 16, stop on 17, announcement on 18.
TEST_F(AudioPlaylists, AfterTheLastTrackItFadesStopsAndAnnouncesOnTheFollowingFrames) {
  a.addPlaylist("Once", {"T0"}, PlaylistOption::singleTrack);
  int id = AudioLogic::Play("Once");
  AudioObj& obj = a.objectOf(id);
  a.frames(16);  // the track ends: a fade-out starts
  EXPECT_TRUE(obj.IsStopping());
  EXPECT_EQ(obj.State(), AudioState::playing);
  a.frames(1);  // the second stop request stops at once
  EXPECT_EQ(obj.State(), AudioState::stop);
  EXPECT_TRUE(a.ended.empty());
  a.frames(1);
  ASSERT_EQ(a.ended.size(), 1u);
  EXPECT_EQ(a.ended[0].id, id);
}

TEST_F(AudioPlaylists, TheFirstTrackFadesInAndLaterOnesStartAtThePlaylistVolume) {
  a.addPlaylist("Loop", {"T0", "T1"}, PlaylistOption::continuous);
  AudioSet set;
  set.setVolume(0.6f);
  set.channel = Channel::Voice;
  // The fade time given here is kept on the playlist, while volume and channel come from the set.
  // The 0.125 s fade is 8 frames, so 4 frames give half of 0.6.
  int id = AudioLogic::Play("Loop", 0.125f, false, &set);
  AudioObj& obj = a.objectOf(id);
  EXPECT_FLOAT_EQ(AudioLogic::GetPlaylist("Loop")->fadeTime, 0.125f);
  EXPECT_EQ(obj.defaultVolume(), 0.0f);
  EXPECT_EQ(obj.channel, Channel::Voice);
  a.frames(4);
  EXPECT_FLOAT_EQ(obj.defaultVolume(), 0.3f);
  a.frames(12);  // the second track starts at once at the playlist volume
  EXPECT_EQ(obj.clip()->clipName, "T1");
  EXPECT_FLOAT_EQ(obj.defaultVolume(), 0.6f);
  EXPECT_FALSE(obj.IsFading());
  EXPECT_EQ(obj.channel, Channel::Voice);  // every track plays with the playlist's set

  // A volume set during the play holds for the next tracks too.
  ASSERT_TRUE(AudioLogic::SetPlayingVolume(id, 0.2f));
  // T1 runs out and the list wraps round to T0, which has to start at 0.2 and not go back to the
  // set's 0.6.
  a.frames(16);
  EXPECT_EQ(obj.clip()->clipName, "T0");
  EXPECT_FLOAT_EQ(obj.defaultVolume(), 0.2f);
}

TEST_F(AudioPlaylists, AMissingTrackIsReportedAndEndsThePlay) {
  auto list = a.addPlaylist("Gap", {"T0", "T1"}, PlaylistOption::continuous);
  // Emptied after the list was added: Play still succeeds because T0 is there, and the gap is only
  // met when T0 ends on frame 16.
  list->playlist[1] = nullptr;
  int id = AudioLogic::Play("Gap");
  ASSERT_NE(id, 0);
  a.frames(16);
  EXPECT_TRUE(a.logged("AudioClip : null in playlist: Gap not exists! Remove it and stop playing"));
  a.frames(3);
  ASSERT_EQ(a.ended.size(), 1u);
  EXPECT_EQ(a.ended[0].whatsEnd, "Gap");
}

}  // namespace
}  // namespace arbook
