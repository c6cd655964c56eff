/*
 * Advances particle systems through simulated time and compares live counts, sizes and play state
 * with numbers worked out by hand. Each test sets the fields first, runs the clock, then reads the
 * result. The last one checks that activation and stopping on a parent object reach the system on
 * its child.
 */
#include <gtest/gtest.h>

#include "platform/animation/ParticleSystem.h"
#include "tests/support/EngineFixture.h"

using namespace eng;
using eng::testing::EngineFixture;

TEST(ParticleSystem, EmitsWhilePlayingAndParticlesDieAfterTheirLifetime) {
  EngineFixture f;
  f.setFrameSeconds(0.125);
  SceneObject& sparks = f.object("Sparks");
  sparks.setActive(false);  // fields are set before it wakes, as scene data would
  ParticleSystem& fx = sparks.addComponent<ParticleSystem>();
  fx.playOnAwake = false;
  fx.emissionRate = 8;
  fx.startLifetime = 1;
  fx.burstCount = 3;
  sparks.setActive(true);
  f.runSeconds(1.0);
  EXPECT_EQ(fx.particleCount(), 0);
  EXPECT_FALSE(fx.isPlaying());
  fx.play();
  f.runSeconds(0.5);
  EXPECT_TRUE(fx.isEmitting());
  // The burst gives 3 at once and 8 per second over 0.5 s gives 4 more; with a lifetime of 1 s
  // none has died yet.
  EXPECT_EQ(fx.particleCount(), 3 + 4);
  f.runSeconds(1.0);
  EXPECT_EQ(fx.particleCount(), 8) << "one second's worth: the burst and the first ones died";
  fx.stop();
  EXPECT_TRUE(fx.isAlive());
  // Stopping ends emission only: the live particles stay, and the newest needs up to its full
  // second to die.
  f.runSeconds(1.0);
  EXPECT_FALSE(fx.isAlive());
}

TEST(ParticleSystem, AOneShotStopsAfterItsDurationAndStartSizeAppliesToNewParticles) {
  EngineFixture f;
  f.setFrameSeconds(0.125);
  ParticleSystem& fx = f.add<ParticleSystem>("Puff");
  fx.looping = false;
  fx.duration = 0.5f;
  fx.emissionRate = 4;
  fx.startLifetime = 10;
  f.runFrames(2);
  fx.startSize *= 3;  // the way pooled effects follow their model's scale
  f.runSeconds(1.0);
  EXPECT_FALSE(fx.isPlaying());
  std::vector<float> sizes = fx.particleSizes();
  // At 4 per second, 0.5 s yields two particles. The size was tripled after two frames of 0.125 s,
  // between the two births, so only the second has size 3; the lifetime of 10 keeps both
  // countable.
  ASSERT_EQ(sizes.size(), 2u);
  EXPECT_FLOAT_EQ(sizes[0], 1.0f);
  EXPECT_FLOAT_EQ(sizes[1], 3.0f);
}

TEST(ParticleSystem, PlayOnAwakeFollowsTheObjectsActiveStateAndChildren) {
  EngineFixture f;
  SceneObject& root = f.object("Effect");
  ParticleSystem& outer = root.addComponent<ParticleSystem>();
  ParticleSystem& inner = f.object("Core", &root).addComponent<ParticleSystem>();
  EXPECT_TRUE(outer.isPlaying());
  f.runSeconds(1.0);
  EXPECT_GT(inner.particleCount(), 0);
  root.setActive(false);
  EXPECT_TRUE(inner.isStopped());
  root.setActive(true);
  EXPECT_TRUE(inner.isPlaying());
  outer.stop();
  EXPECT_FALSE(inner.isPlaying()) << "stop reaches the children";
}
