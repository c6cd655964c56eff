// Small animators and lookup tables: scaleLoop's frames, SetZoom's factors, the bobbing, the
// pointer halo.
#include <gtest/gtest.h>

#include "explore/GrowPointer.h"
#include "explore/SetZoom.h"
#include "explore/UpAndDown.h"
#include "explore/scaleLoop.h"
#include "platform/ui/TweenScale.h"
#include "tests/support/EngineFixture.h"

namespace arbook {
namespace {

// Covers four small components that need little more than one object each. Three animate and are
// checked after a set number of frames or seconds; SetZoom is a plain lookup from creature name to
// factor.
TEST(scaleLoop, StepsEveryTenFramesAndRestartsAtFiveAfter87) {
  eng::testing::EngineFixture fixture;
  auto& loop = fixture.add<scaleLoop>("Pulse");
  std::vector<float> shown;
  for (int frame = 1; frame <= 90; ++frame) {
    fixture.runFrames(1);
    shown.push_back(loop.transform().localScale().x);
  }
  for (int frame = 1; frame <= 9; ++frame) EXPECT_EQ(shown[frame - 1], 0) << frame;
  EXPECT_EQ(shown[9], 1);
  for (int frame = 80; frame <= 88; ++frame) EXPECT_EQ(shown[frame - 1], 8) << frame;
  // At frame 88 the counter passes 87 and goes back to 5 while the scale still shows 8. Frame 89
  // counts 6, which is below the first step at 10, so x drops to 0; frame 90 leaves the counter at
  // 7.
  EXPECT_EQ(shown[88], 0);  // counter 6 after the restart
  EXPECT_FLOAT_EQ(loop.transform().localScale().y, 0.1f);
  EXPECT_EQ(loop.counter, 7);
}

TEST(SetZoom, FactorPerCreatureAndUnknownNamesKeepIt) {
  eng::testing::EngineFixture fixture;
  auto& zoom = fixture.add<SetZoom>("Life Size");
  EXPECT_TRUE(fixture.logged("No Insect Selected"));  // the fixture's scene has no creature name
  const std::pair<const char*, float> cases[] = {
      {"Cricket", 0.12f}, {"StickInsect", 0.001f}, {"Beetle", 0.0001f},
      {"Ant", 0.5f},      {"Spider", 0.01f},
  };
  for (auto [creature, factor] : cases) {
    zoom.OnSetFactor(creature);
    EXPECT_FLOAT_EQ(zoom.factor, factor) << creature;
  }
  // The name must match as a whole. Spider was the last case, so 0.01 is the kept factor, whereas
  // a match on the leading "Ant" would give 0.5.
  zoom.OnSetFactor("Ant_IAM");
  EXPECT_FLOAT_EQ(zoom.factor, 0.01f);
}

TEST(UpAndDown, PingPongsTheWorldHeightKeepingXAndZ) {
  eng::testing::EngineFixture fixture;
  auto& bob = fixture.add<UpAndDown>("Bob");
  bob.max = 2;
  bob.transform().setPosition({3, 0, 4});
  fixture.runSeconds(0.15);  // Speed 20 x 0.15 s = 3: one unit down from the top
  glm::vec3 p = bob.transform().position();
  // Height climbs to 2 and comes back 1. The tolerance is one frame of travel, 20 / 60 = 0.33.
  EXPECT_NEAR(p.y, 1, 0.34);
  EXPECT_EQ(p.x, 3);
  EXPECT_EQ(p.z, 4);
  EXPECT_GE(p.y, 0);
  EXPECT_LE(p.y, 2);
}

TEST(GrowPointer, HaloShowsOnlyOnceTheGrowingPointerIsAlmostFullSize) {
  eng::testing::EngineFixture fixture;
  eng::SceneObject& o = fixture.object("Pointer");
  // Held inactive so that the tween is configured and Halo assigned before GrowPointer is created.
  o.setActive(false);
  auto& grow = o.addComponent<ui::TweenScale>();
  grow.from = glm::vec3(0.0f);
  grow.to = glm::vec3(1.0f);
  grow.duration = 1;
  grow.setEnabled(false);
  auto& pointer = o.addComponent<GrowPointer>();
  eng::SceneObject& halo = fixture.object("Halo", &o);
  pointer.Halo = halo;
  o.setActive(true);
  pointer.isGrowing = true;
  fixture.runSeconds(0.5);
  // Half way through the one-second growth the halo is still hidden; 1.1 s is past its end.
  EXPECT_FALSE(halo.activeSelf());
  fixture.runSeconds(0.6);
  EXPECT_TRUE(halo.activeSelf());
  pointer.isGrowing = false;
  fixture.runFrames(1);
  // The halo goes at once, although the pointer itself still needs about a second to shrink.
  EXPECT_FALSE(halo.activeSelf());
  fixture.runSeconds(1.1);
  EXPECT_NEAR(o.transform().localScale().x, 0, 1e-4);
}

}  // namespace
}  // namespace arbook
