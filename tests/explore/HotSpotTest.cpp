// Hot-spot choreography and the fill animators of the panels.
#include <gtest/gtest.h>

#include "explore/CircleFiller.h"
#include "explore/HotSpotFiller.h"
#include "explore/HotSpotSelector.h"
#include "explore/InfoPointTransitions.h"
#include "explore/ScaleFiller.h"
#include "platform/engine/Time.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIToggle.h"
#include "tests/support/EngineFixture.h"

namespace arbook {
namespace {

// Runs timed interface animations on objects built in code, with time moved on by hand through an
// EngineFixture. The fixture class serves the selector tests: each spot it builds goes both into
// the selector's list and into `spots`, so the two share one order, and that order is the order of
// popping. The other tests build their own fixture and cover the label, dial and ring fillers and
// the info point toggle. Many expectations are frame counts, so an extra or missing runFrames call
// shifts the results that follow it.
class HotSpotTest : public ::testing::Test {
 protected:
  // A hot spot tagged for its creature, its pop-up (a disabled scale tween) on a child.
  ui::TweenScale& spot(const std::string& creature, int group = HotSpotSelector::kPopGroup) {
    eng::SceneObject& o = fixture.object(creature + "Spot" + std::to_string(spots.size()));
    o.setTag(creature + "HotSpot");
    eng::SceneObject& pop = fixture.object("Pop", &o);
    auto& t = pop.addComponent<ui::TweenScale>();
    // Disabled, so the tween rests until the selector starts it and an untouched spot cannot pass
    // for a popped one.
    t.setEnabled(false);
    t.from = glm::vec3(0.0f);
    t.to = glm::vec3(1.0f);
    t.tweenGroup = group;
    spots.push_back(&t);
    selector.hotSpots.push_back(o);
    return t;
  }
  // Forward alone is not enough, because a tween that has not started may also report it. The spot
  // must be playing or already past factor 0, and a shrinking spot does not count even while it is
  // still visible.
  static bool popped(const ui::TweenScale& t) {
    return t.direction() == ui::Direction::Forward && (t.isPlaying() || t.tweenFactor() > 0);
  }
  int countPopped() const {
    int n = 0;
    for (ui::TweenScale* t : spots) n += popped(*t);
    return n;
  }

  eng::testing::EngineFixture fixture;
  // Must stay declared after `fixture`: members are initialised in declaration order and this
  // initialiser already uses it.
  HotSpotSelector& selector = fixture.add<HotSpotSelector>("Display");
  std::vector<ui::TweenScale*> spots;
};

TEST_F(HotSpotTest, CurrentCreatureSpotsPopOneEveryFifthOfASecondAndOthersShrinkAtOnce) {
  for (int i = 0; i < 5; ++i) spot("Ant");
  ui::TweenScale& hornet = spot("Hornet");
  // Starts the Hornet spot fully open, so there is something to shrink.
  hornet.setTweenFactor(1);
  selector.insectSelection = "Ant";
  selector.OnShowHotSpots();
  EXPECT_TRUE(popped(*spots[0]));  // at once
  EXPECT_FALSE(popped(*spots[1]));
  EXPECT_FLOAT_EQ(spots[0]->duration, 0.5f);
  std::vector<int> startFrame(5, -1);
  // The first spot popped inside OnShowHotSpots, before any frame ran, so its start is frame 0.
  startFrame[0] = 0;
  for (int frame = 1; frame <= 60; ++frame) {
    fixture.runFrames(1);
    for (int i = 0; i < 5; ++i)
      if (startFrame[i] < 0 && popped(*spots[i])) startFrame[i] = frame;
  }
  // Four gaps of 0.2 s make 0.8 s, which is 48 frames at 60 a second. The 60-frame loop leaves
  // room for the last one.
  EXPECT_EQ(startFrame[4] - startFrame[0], 48);           // 0.8 s after the first
  EXPECT_EQ(hornet.direction(), ui::Direction::Reverse);  // reached only after the last ant spot
  EXPECT_FLOAT_EQ(hornet.duration, 0.3f);
}

TEST_F(HotSpotTest, HidingEarlyLeavesExactlyTwoPoppedThenShrinksAllAndResetsTheToggle) {
  for (int i = 0; i < 5; ++i) spot("Ant");
  ui::TweenScale& other = spot("Ant", 3);  // not a pop-up: never touched
  eng::SceneObject& label = fixture.object("AntLabel");
  label.setTag("AntHotSpot");
  auto& toggle = fixture.object("Toggle", &label).addComponent<ui::UIToggle>();
  selector.defaultToggle = {label};
  selector.insectSelection = "Ant";
  selector.OnShowHotSpots();
  // Spots pop at 0, 0.2 and 0.4 s, so stopping at 0.3 s catches exactly two.
  fixture.runSeconds(0.3);
  EXPECT_EQ(countPopped(), 2);
  selector.OnHideHotSpots();
  fixture.runSeconds(0.05);
  EXPECT_FALSE(toggle.value());  // switched on 0.1 s after the hide
  // Now 0.2 s after the hide and 0.5 s after the show. The toggle's 0.1 s wait is over, and so is
  // the 0.4 s mark at which a show routine still running would have popped the third spot.
  fixture.runSeconds(0.15);      // past the show routine's next wait: no third spot
  EXPECT_TRUE(toggle.value());
  EXPECT_EQ(countPopped(), 0);

  fixture.runSeconds(1);
  EXPECT_EQ(countPopped(), 0);
  EXPECT_TRUE(toggle.value());
  // Spots 2 to 4 never opened, so their factor is still exactly 0 and not merely on its way down.
  for (int i = 2; i < 5; ++i) EXPECT_FLOAT_EQ(spots[i]->tweenFactor(), 0) << i;
  EXPECT_FALSE(other.isPlaying());
  EXPECT_EQ(other.duration, 1.0f);
}

TEST(HotSpotFiller, FillsPerPhysicsStepShowsTheTextPastEightTenthsAndEmptiesTwiceAsFast) {
  eng::testing::EngineFixture fixture;
  fixture.setFrameSeconds(0.02);  // one physics step a frame
  eng::SceneObject& o = fixture.object("Label");
  auto& sprite = o.addComponent<ui::UISprite>();
  sprite.fillAmount = 0;
  auto& text = fixture.object("Text").addComponent<ui::TweenScale>();
  text.setEnabled(false);
  auto& filler = o.addComponent<HotSpotFiller>();
  // The step is speed times the physics step: 2.5 x 0.02 = 0.05 of the sprite.
  filler.speed = 2.5f;  // 0.05 a step
  filler.textScale = &text;
  filler.StartFiller(true);
  fixture.runFrames(15);
  // `value` counts steps and carries an extra 0.01, so 15 steps fill 15.01 x 0.05 = 0.7505, still
  // short of the text's threshold. The sixteenth gives 0.8005 and passes it.
  EXPECT_NEAR(sprite.fillAmount, 15.01f * 0.05f, 1e-4);
  EXPECT_FALSE(text.isPlaying());
  fixture.runFrames(1);  // past 0.8
  EXPECT_TRUE(text.isPlaying());
  EXPECT_EQ(text.direction(), ui::Direction::Forward);
  fixture.runFrames(10);
  EXPECT_FLOAT_EQ(sprite.fillAmount, 1);
  float value = filler.value;
  filler.StartFiller(false);
  fixture.runFrames(1);
  EXPECT_NEAR(filler.value, value - 1, 1e-4);
  // One step down is already taken, so this leaves 9 plus the 0.01 offset whatever whole count
  // `value` had reached. At 0.1 a step the sprite shows 0.901.
  fixture.runFrames(static_cast<int>(value) - 10);  // down to 0.9
  EXPECT_NEAR(sprite.fillAmount, 0.9f + 0.001f, 1e-3);
  EXPECT_EQ(text.direction(), ui::Direction::Reverse);
  fixture.runFrames(1);
  EXPECT_NEAR(sprite.fillAmount, 0.8f + 0.001f, 1e-3);  // 0.1 a step: twice the filling rate
  fixture.runFrames(10);
  EXPECT_FLOAT_EQ(sprite.fillAmount, 0);
}

TEST(ScaleFiller, DialSettlesAtTheWeightsShareOfAFullTurn) {
  eng::testing::EngineFixture fixture;
  struct Case {
    float grams, angle, fill;
  };
  // A full turn stands for 150 grams: 75 g fills 0.5 and 30 g fills 0.2. The angle runs down from
  // 360, so 30 g sweeps 0.2 x 360 = 72 degrees and settles at 288.
  for (Case c : {Case{75, 180, 0.5f}, Case{30, 288, 0.2f}}) {
    eng::SceneObject& o = fixture.object("Dial");
    auto& sprite = o.addComponent<ui::UISprite>();
    auto& dial = o.addComponent<ScaleFiller>();
    dial.grams = c.grams;
    fixture.runFrames(5);  // at rest until started
    EXPECT_NEAR(dial.transform().localEulerAngles().z, 359.9f, 1e-3);
    EXPECT_FLOAT_EQ(sprite.fillAmount, 0.01f);
    dial.OnScale();
    fixture.runSeconds(3);
    EXPECT_NEAR(dial.value, c.angle, 0.01) << c.grams;
    EXPECT_NEAR(sprite.fillAmount, c.fill, 1e-4) << c.grams;
    EXPECT_NEAR(dial.limit, 360 - c.angle, 1e-3);
  }
}

TEST(CircleFiller, FillsOverSpeedFramesAfterItsStartDelayAndAnEarlyResetLosesToTheStart) {
  eng::testing::EngineFixture fixture;
  eng::SceneObject& o = fixture.object("Ring");
  auto& sprite = o.addComponent<ui::UISprite>();
  sprite.fillAmount = 0;
  auto& ring = o.addComponent<CircleFiller>();
  ring.OnStartCircle();
  fixture.runFrames(1);
  ring.OnResetCircle();  // takes effect at 2.0 s + 1 frame, before the start's 2.3 s
  fixture.runSeconds(2.25);
  EXPECT_FALSE(ring.isStarted);
  // The cap of 20 frames keeps a ring that never starts from hanging the test; the assertion after
  // the loop then fails instead.
  int frames = 0;
  while (!ring.isStarted && frames < 20) fixture.runFrames(1), ++frames;
  ASSERT_TRUE(ring.isStarted);
  // The small allowance covers rounding in the summed frame times.
  EXPECT_GE(eng::Time::time(), 2.3f - 1e-4f);
  fixture.runFrames(21);
  EXPECT_LT(sprite.fillAmount, 1.0f);
  fixture.runFrames(1);  // 22 frames after the start delay
  EXPECT_FLOAT_EQ(sprite.fillAmount, 1.0f);
  EXPECT_FLOAT_EQ(ring.value, 22);
}

TEST(InfoPointTransitions, ToggleGrowsOnlyTheGroupSixCircleAndHidesTheMarker) {
  eng::testing::EngineFixture fixture;
  eng::SceneObject& o = fixture.object("Point");
  auto& marker = o.addComponent<ui::UISprite>();
  auto& point = o.addComponent<InfoPointTransitions>();
  auto& circle = fixture.object("Circle", &o).addComponent<ui::TweenScale>();
  // The group number alone tells the two child tweens apart: `other` keeps its default group and
  // must stay still.
  circle.tweenGroup = 6;
  circle.setEnabled(false);
  auto& other = fixture.object("Other", &o).addComponent<ui::TweenScale>();
  other.setEnabled(false);
  point.OnTapToggle(true);
  EXPECT_TRUE(circle.isPlaying());
  EXPECT_EQ(circle.direction(), ui::Direction::Forward);
  EXPECT_FALSE(other.isPlaying());
  EXPECT_FALSE(marker.enabled());
  point.OnTapToggle(false);
  EXPECT_EQ(circle.direction(), ui::Direction::Reverse);
  EXPECT_TRUE(marker.enabled());
}

}  // namespace
}  // namespace arbook
