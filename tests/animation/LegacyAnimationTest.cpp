/*
 * Plays clips on a LegacyAnimation component in frames of 0.125 s and checks which clips still
 * play, where their clocks stand and how they are weighted. Clips are addressed by name, and each
 * has a state whose speed, time and weight can be reached. Playing a clip replaces the one before
 * it, while a cross-fade keeps both running until the old one has faded out.
 */
#include <gtest/gtest.h>

#include "platform/animation/LegacyAnimation.h"
#include "platform/engine/Registry.h"
#include "tests/support/EngineFixture.h"

using namespace eng;
using eng::testing::EngineFixture;

namespace {

class LegacyAnimationScene : public ::testing::Test {
 protected:
  LegacyAnimationScene() {
    f.setFrameSeconds(0.125);
    SceneObject& o = f.object("Robot");
    player = &o.addComponent<LegacyAnimation>();
    GlobalRefContext refs;
    // The clip "hero" gives no wrapMode and plays as Once. No default clip is set here, so nothing
    // plays until a test asks for it.
    Registry::setField(*player, "clips", Json::parse(R"([
      {"name": "walk", "length": 1.0, "wrapMode": "Loop"},
      {"name": "idle", "length": 2.0, "wrapMode": "Loop"},
      {"name": "hero", "length": 1.5},
      {"name": "pose", "length": 0.5, "wrapMode": "ClampForever"}])"),
                       refs);
  }
  EngineFixture f;
  LegacyAnimation* player = nullptr;
};

}  // namespace

TEST_F(LegacyAnimationScene, PlaysOneClipAtATimeAndKnowsClipLengths) {
  EXPECT_FALSE(player->isPlaying());
  EXPECT_FLOAT_EQ(player->clipLength("hero"), 1.5f);
  EXPECT_FLOAT_EQ(player->clipLength("nope"), 0.0f);
  ASSERT_TRUE(player->play("walk"));
  f.runSeconds(1.25);
  EXPECT_TRUE(player->isPlaying("walk"));
  EXPECT_FLOAT_EQ(player->state("walk")->normalizedTime(), 1.25f);
  player->play("idle");
  EXPECT_FALSE(player->isPlaying("walk"));
  EXPECT_TRUE(player->isPlaying("idle"));
  EXPECT_FALSE(player->play("nope"));
  EXPECT_TRUE(f.logged("no clip \"nope\""));
}

TEST_F(LegacyAnimationScene, WrapModesDecideWhatHappensAtTheEnd) {
  player->play("hero");
  f.runSeconds(1.375);
  EXPECT_TRUE(player->isPlaying("hero"));
  // Eleven frames reached 1.375 s; the twelfth lands exactly on 1.5, where the clip stops and its
  // time goes back to 0.
  f.runSeconds(0.125);
  EXPECT_FALSE(player->isPlaying("hero")) << "a Once clip stops at its end";
  EXPECT_FLOAT_EQ(player->state("hero")->time, 0.0f);

  player->play("pose");
  f.runSeconds(2.0);
  EXPECT_TRUE(player->isPlaying("pose")) << "ClampForever holds its last frame";
  EXPECT_FLOAT_EQ(player->state("pose")->time, 0.5f);
}

TEST_F(LegacyAnimationScene, SpeedScalesPlaybackAndANegativeSpeedRunsBack) {
  player->state("walk")->speed = 0.5f;
  player->play("walk");
  f.runSeconds(1.0);
  EXPECT_FLOAT_EQ(player->state("walk")->time, 0.5f);

  // The speed is set before play, which starts a backward clip at its end. At -0.5, 1 s takes the
  // time from 1.5 to 1.0, and 2 s more bring it to 0, where the clip stops.
  player->state("hero")->speed = -0.5f;
  player->play("hero");
  EXPECT_FLOAT_EQ(player->state("hero")->time, 1.5f);
  f.runSeconds(1.0);
  EXPECT_FLOAT_EQ(player->state("hero")->time, 1.0f);
  f.runSeconds(2.0);
  EXPECT_FALSE(player->isPlaying("hero"));
}

TEST_F(LegacyAnimationScene, CrossFadeBlendsWeightsOverItsDuration) {
  player->play("idle");
  player->crossFade("walk", 0.5f);
  f.runSeconds(0.25);
  EXPECT_FLOAT_EQ(player->state("walk")->weight, 0.5f);
  EXPECT_FLOAT_EQ(player->state("idle")->weight, 0.5f);
  EXPECT_TRUE(player->isPlaying("idle"));
  f.runSeconds(0.25);
  EXPECT_FLOAT_EQ(player->state("walk")->weight, 1.0f);
  EXPECT_FALSE(player->isPlaying("idle")) << "faded out clips stop";
}

TEST_F(LegacyAnimationScene, PlaysItsDefaultClipWhenEnabled) {
  player->clip = "idle";
  // The default clip starts on enabling, so the component is switched off and on again after the
  // clip is set.
  player->setEnabled(false);
  player->setEnabled(true);
  EXPECT_TRUE(player->isPlaying("idle"));
  player->setEnabled(false);
  EXPECT_FALSE(player->isPlaying());
}
