// The engine's audio source on the virtual backend: playback that advances with game time.
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/virtual/AudioVirtualBackend.h"
#include "platform/engine/Registry.h"
#include "tests/audio/AudioFixture.h"
#include "tests/support/EngineFixture.h"

namespace eng {
namespace {

using arbook::testing::kFrame;
using arbook::testing::silentClip;
using testing::EngineFixture;

// Frames are kFrame long, so 16 of them move a playing source on by 0.25 s. The times are sums of
// binary fractions, which is why the tests can compare them so strictly.
struct SourceScene {
  SourceScene() { f.setFrameSeconds(kFrame); }
  AudioSource& source(double clipSeconds) {
    AudioSource& s = f.add<AudioSource>("Speaker");
    s.setClip(silentClip("Tone", clipSeconds));
    return s;
  }
  EngineFixture f;
};

// Follows one source through its states. Pausing keeps the position, while stopping or reaching
// the end sets it back to zero. What play() does depends on the state: a playing source restarts
// from zero, a stopped one starts from the time last set.
TEST(AudioSource, PlaysPausesResumesAndStopsWithGameTime) {
  SourceScene scene;
  AudioSource& s = scene.source(1.0);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_DOUBLE_EQ(s.clipLength(), 1.0);
  s.play();
  scene.f.runFrames(16);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_DOUBLE_EQ(s.time(), 0.25);
  s.pause();
  scene.f.runFrames(16);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(s.isPaused());
  EXPECT_DOUBLE_EQ(s.time(), 0.25);
  s.unPause();
  scene.f.runFrames(16);
  EXPECT_DOUBLE_EQ(s.time(), 0.5);
  s.play();  // playing: starts again
  EXPECT_DOUBLE_EQ(s.time(), 0.0);
  scene.f.runFrames(63);
  EXPECT_TRUE(s.isPlaying());
  scene.f.runFrames(1);  // the end of the clip
  EXPECT_FALSE(s.isPlaying());
  EXPECT_DOUBLE_EQ(s.time(), 0.0);
  s.setTime(0.75);
  s.play();  // stopped: starts where it was set
  // From 0.75 s, 16 frames reach the end of the 1 s clip, so the source has stopped by itself.
  scene.f.runFrames(16);
  EXPECT_FALSE(s.isPlaying());
  s.play();
  s.stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_DOUBLE_EQ(s.time(), 0.0);
}

TEST(AudioSource, LoopsAndPitchScaleTheClock) {
  SourceScene scene;
  AudioSource& s = scene.source(0.5);
  s.setLoop(true);
  s.setPitch(2);
  s.play();
  scene.f.runFrames(20);  // 20 frames at double speed: 0.625 s of clip, looped once
  EXPECT_TRUE(s.isPlaying());
  EXPECT_DOUBLE_EQ(s.time(), 0.125);
  s.setLoop(false);
  // Turning the loop off while playing holds for the current round: 0.375 s of clip are left,
  // which 12 frames at double speed use up exactly.
  scene.f.runFrames(12);
  EXPECT_FALSE(s.isPlaying());
}

TEST(AudioSource, NoClipNothingPlaysAndDisablingStops) {
  SourceScene scene;
  AudioSource& empty = scene.f.add<AudioSource>("Empty");
  empty.play();
  EXPECT_FALSE(empty.isPlaying());
  AudioSource& s = scene.source(1.0);
  s.setVolume(3);
  // The 3 asked for is clamped to full volume.
  EXPECT_FLOAT_EQ(s.volume, 1.0f);
  s.play();
  s.setEnabled(false);
  EXPECT_FALSE(s.isPlaying());
}

TEST(AudioSource, SceneDataSetsItUpAndPlayOnAwakePlays) {
  EngineFixture f;
  SceneObject& o = f.object("Speaker");
  // Inactive while the fields are set, so that the source wakes only when clip and playOnAwake are
  // in place; setActive(true) then starts it.
  o.setActive(false);
  AudioSource& s = o.addComponent<AudioSource>();
  GlobalRefContext refs;
  Registry::setField(s, "clip", "audio/sounds/Flap", refs);
  Registry::setField(s, "loop", true, refs);
  Registry::setField(s, "rolloffMode", "Linear", refs);
  Registry::setField(s, "playOnAwake", true, refs);
  o.setActive(true);
  ASSERT_TRUE(s.clip);
  EXPECT_EQ(s.clip->resourcePath(), "audio/sounds/Flap");
  EXPECT_EQ(Registry::getField(s, "clip"), "audio/sounds/Flap");
  EXPECT_EQ(s.rolloffMode, AudioRolloffMode::Linear);
  EXPECT_TRUE(s.isPlaying());
  // A path with no clip behind it is an error when the field is set, not a source that stays
  // silent.
  EXPECT_THROW(Registry::setField(s, "clip", "audio/none", refs), FieldError);
}

TEST(AudioSource, SwitchingBackendsRebindsEverySourceStopped) {
  SourceScene scene;
  AudioSource& s = scene.source(1.0);
  s.setPitch(2);
  s.play();
  AudioSystem* system = AudioSystem::current();
  ASSERT_TRUE(system);
  EXPECT_EQ(system->backend().name(), "virtual");
  auto replacement = std::make_shared<AudioVirtualBackend>();
  system->useBackend(replacement);
  // Every source has to get a voice on the new backend, not only the one that was playing.
  EXPECT_EQ(replacement->voiceCount(), system->sourceCount());
  EXPECT_FALSE(s.isPlaying());
  s.play();
  // 8 frames are 0.125 s of game time; at pitch 2 that gives 0.25 s of clip, counted from zero
  // after the switch.
  scene.f.runFrames(8);
  EXPECT_DOUBLE_EQ(s.time(), 0.25);  // the pitch came along
}

}  // namespace
}  // namespace eng
