// Fact panels: hearts, weight dials, icons from the stored keys, and the panel switcher.
#include <gtest/gtest.h>

#include "explore/DietController.h"
#include "explore/ExploreButtons.h"
#include "explore/HeartController.h"
#include "explore/InformationPanelTweens.h"
#include "explore/RoundButtonsController.h"
#include "explore/ScaleFiller.h"
#include "explore/weightController.h"
#include "platform/engine/StoredSettings.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UISprite.h"
#include "tests/support/EngineFixture.h"

namespace arbook {
namespace {

using eng::Settings;

// Holds a row of numbered hearts under one controller. Each heart is a sprite for the outline with
// a child named Filling, and the tests read the fill amounts of the two.
class HeartsTest : public ::testing::Test {
 protected:
  void makeHearts(int count) {
    // The row is inactive while the hearts are built, so each one starts up with its outline and
    // filling sprites already present.
    row.setActive(false);
    for (int i = 1; i <= count; ++i) {
      eng::SceneObject& heart = fixture.object(std::to_string(i), &row);
      heart.addComponent<ui::UISprite>();
      fixture.object("Filling", &heart).addComponent<ui::UISprite>();
      hearts[std::to_string(i)] = &heart.addComponent<HearthFiller>();
    }
    row.setActive(true);
  }
  float outline(const std::string& n) { return hearts[n]->outline->fillAmount; }
  float filling(const std::string& n) { return hearts[n]->filling->fillAmount; }
  // The frame (from the call) on which each heart was started.
  std::map<std::string, int> startFrames(int frames) {
    std::map<std::string, int> out;
    for (int f = 1; f <= frames; ++f) {
      fixture.runFrames(1);
      // Any of three signs counts as started, since isStarted drops back to false when a heart is
      // done while its outline stays filled. The first frame is kept, and a heart that never
      // starts gets no entry.
      for (auto& [name, h] : hearts)
        if (!out.count(name) && (h->isStarted || h->isFinihed || h->outline->fillAmount > 0))
          out[name] = f;
    }
    return out;
  }

  eng::testing::EngineFixture fixture;
  // Members are initialised in declaration order: the row needs the fixture and the controller
  // needs the row, so these lines must not be rearranged.
  eng::SceneObject& row = fixture.object("Hearts");
  HeartController& controller = row.addComponent<HeartController>();
  std::map<std::string, HearthFiller*> hearts;
};

TEST_F(HeartsTest, ThreeAndAHalfYearsFillsThreeHeartsAndSevenTwelfthsOfTheFourth) {
  makeHearts(5);
  // The year count includes the one in progress: 4 years and 6 months mean three full hearts and a
  // fourth that the months apply to.
  Settings::setInt("LifespanYears", 4);
  Settings::setInt("LifespanMonths", 6);
  controller.OnSetLifeSpan();
  auto started = startFrames(180);
  // 1.0, 1.4, 1.8 and 2.2 s: the start frame is the one whose routine phase reaches the time.
  EXPECT_EQ(started["1"], 60);
  EXPECT_EQ(started["2"], 84);
  EXPECT_EQ(started["3"], 108);
  EXPECT_EQ(started["4"], 132);
  EXPECT_FALSE(started.count("5"));
  for (const char* n : {"1", "2", "3"}) {
    EXPECT_FLOAT_EQ(outline(n), 1) << n;
    EXPECT_FLOAT_EQ(filling(n), 1) << n;
  }
  EXPECT_FLOAT_EQ(outline("4"), 1);
  EXPECT_NEAR(filling("4"), 7.0f / 12.0f, 1e-6);
  EXPECT_FLOAT_EQ(outline("5"), 0);
}

TEST_F(HeartsTest, OutlineTakesTenFramesThenFillingOneTwelfthAFrame) {
  makeHearts(1);
  HearthFiller& h = *hearts["1"];
  // Drives one heart by hand, without the controller and its one-second wait, so frames can be
  // counted from the start.
  h.OnResetHearth();
  h.months = 6;
  h.isStarted = true;
  fixture.runFrames(9);
  EXPECT_FLOAT_EQ(outline("1"), 0.9f);
  EXPECT_FLOAT_EQ(filling("1"), 0);
  fixture.runFrames(1);  // tenth frame: outline full and the filling begins in the same frame
  EXPECT_FLOAT_EQ(outline("1"), 1);
  EXPECT_NEAR(filling("1"), 1.0f / 12, 1e-6);
  // One twelfth from the tenth frame plus six more make 7/12: the filling ends one step past the 6
  // months set.
  fixture.runFrames(6);
  EXPECT_NEAR(filling("1"), 7.0f / 12, 1e-6);
  // Further frames must add nothing. A partly filled heart stops without being marked as finished.
  fixture.runFrames(5);
  EXPECT_NEAR(filling("1"), 7.0f / 12, 1e-6);
  EXPECT_FALSE(h.isFinihed);
  EXPECT_FALSE(h.isStarted);
}

TEST_F(HeartsTest, TenHeartsByNameOrderSkipTheOnesBeyondTheLifespanWithoutWaiting) {
  makeHearts(12);
  Settings::setInt("LifespanYears", 10);
  Settings::setInt("LifespanMonths", 12);
  controller.OnSetLifeSpan();
  auto started = startFrames(360);
  // Name order: 1, 10, 11, 12, 2, ..., 9; 11 and 12 are skipped and take no time.
  EXPECT_EQ(started["1"], 60);
  EXPECT_EQ(started["10"], 84);
  EXPECT_EQ(started["2"], 108);
  EXPECT_EQ(started["9"], 108 + 7 * 24);
  EXPECT_FALSE(started.count("11"));
  EXPECT_FALSE(started.count("12"));
  EXPECT_FLOAT_EQ(filling("10"), 1);
  controller.OnResetLifspan();
  EXPECT_FLOAT_EQ(outline("1"), 0);
  EXPECT_FLOAT_EQ(filling("10"), 0);
}

TEST_F(HeartsTest, NoStoredLifespanShowsNoHeart) {
  makeHearts(3);
  controller.OnSetLifeSpan();
  // Three seconds run past 1.0, 1.4 and 1.8 s, the times at which three hearts would have started.
  fixture.runSeconds(3);
  for (const char* n : {"1", "2", "3"}) EXPECT_FLOAT_EQ(outline(n), 0) << n;
}

TEST(weightController, DialsGetTheStoredWeightsAndTurnWhenTheirPictureHasMovedIn) {
  eng::testing::EngineFixture fixture;
  Settings::setString("InsectName", "Beetle");
  Settings::setString("PropName", "Grape");
  Settings::setFloat("MaxValue", 150);
  Settings::setFloat("InsectWeight", 30);
  Settings::setFloat("PropWeight", 75);
  eng::SceneObject& panel = fixture.object("Weight");
  panel.setActive(false);
  auto& weight = panel.addComponent<weightController>();
  // DialB is created before DialA on purpose: the insect's weight must go to the first dial by
  // name, not to the first one created.
  auto& second = fixture.object("DialB", &panel).addComponent<ScaleFiller>();
  auto& first = fixture.object("DialA", &panel).addComponent<ScaleFiller>();
  eng::SceneObject& prop = fixture.object("Prop", &panel);
  prop.setTag("prop");
  auto& propSprite = prop.addComponent<ui::UISprite>();
  auto& propMove = prop.addComponent<ui::TweenPosition>();
  // Both moves are held back until OnWeight starts them. Their different durations, 0.5 and 1.5 s,
  // let the test see one dial released before the other.
  propMove.setEnabled(false);
  propMove.duration = 0.5f;
  eng::SceneObject& icon = fixture.object("Icon", &panel);
  icon.setTag("icon");
  auto& iconSprite = icon.addComponent<ui::UISprite>();
  auto& iconMove = icon.addComponent<ui::TweenPosition>();
  iconMove.setEnabled(false);
  iconMove.duration = 1.5f;
  auto& label1 = fixture.object("weightSprite", &panel).addComponent<ui::UISprite>();
  auto& label2 = fixture.object("weightSprite", &panel).addComponent<ui::UISprite>();
  panel.setActive(true);

  weight.OnWeight();
  EXPECT_FLOAT_EQ(first.grams, 30);
  EXPECT_FLOAT_EQ(second.grams, 75);
  EXPECT_FLOAT_EQ(second.maxValue, 150);
  EXPECT_EQ(iconSprite.spriteName, "BeetleIcon");
  EXPECT_EQ(propSprite.spriteName, "Grape");
  // The two labels share a name and are told apart by their order. The prop's label comes first,
  // the reverse of the dials, where the insect's weight comes first.
  EXPECT_EQ(label1.spriteName, "GrapeWeight");
  EXPECT_EQ(label2.spriteName, "BeetleWeight");
  fixture.runSeconds(1.0);
  EXPECT_TRUE(second.isArrived);  // the prop moved in after 0.5 s
  EXPECT_FALSE(first.isArrived);
  fixture.runSeconds(3.0);
  EXPECT_TRUE(first.isArrived);
  // The dial runs down from 360 by the share of the maximum: 30 / 150 takes away 72 and leaves
  // 288, 75 / 150 takes away 180 and leaves 180.
  EXPECT_NEAR(first.value, 288, 0.01);
  EXPECT_NEAR(second.value, 180, 0.01);
}

TEST(DietController, IconsShowTheStoredKeysInNameOrderAndEmptyTextForMissingOnes) {
  eng::testing::EngineFixture fixture;
  Settings::setString("InsectName", "Mantis");
  Settings::setString("Diet01", "Bugs");
  Settings::setString("Diet02", "Fly");
  eng::SceneObject& panel = fixture.object("Diet");
  auto& diet = panel.addComponent<DietController>();
  std::map<std::string, ui::UISprite*> icons;
  // The creation order differs from the name order, so icons filled as created would fail. By name
  // the sequence is 1, 10, 2, which leaves icon 2 with the third key, and that one is not stored.
  for (const char* name : {"2", "10", "1"}) {
    eng::SceneObject& o = fixture.object(name, &panel);
    o.setTag("DietIcons");
    icons[name] = &o.addComponent<ui::UISprite>();
  }
  eng::SceneObject& picture = fixture.object("Picture", &panel);
  picture.setTag("DietContainer");
  auto& pictureSprite = picture.addComponent<ui::UISprite>();
  diet.OnDiet();
  EXPECT_EQ(icons["1"]->spriteName, "Bugs");
  EXPECT_EQ(icons["10"]->spriteName, "Fly");  // "10" sorts before "2"
  EXPECT_EQ(icons["2"]->spriteName, "");
  EXPECT_EQ(pictureSprite.spriteName, "MantisDiet");
}

class ButtonsTest : public ::testing::Test {
 protected:
  ui::UIButton& button(eng::SceneObject& root, const std::string& name) {
    eng::SceneObject& o = fixture.object(name, &root);
    o.addComponent<ui::UISprite>();
    return o.addComponent<ui::UIButton>();
  }
  eng::testing::EngineFixture fixture;
  // The initialiser calls the fixture, so the fixture must stay declared above it. Buttons are
  // placed under a tagged root; the tests never hand the roots to the controllers.
  eng::SceneObject& roundRoot = [this]() -> eng::SceneObject& {
    eng::SceneObject& o = fixture.object("Round");
    o.setTag("rootRoundButtons");
    return o;
  }();
  eng::SceneObject& hexRoot = [this]() -> eng::SceneObject& {
    eng::SceneObject& o = fixture.object("Hex");
    o.setTag("rootButtons");
    return o;
  }();
};

TEST_F(ButtonsTest, OnExaButtonLeavesOnlyTheNamedRoundButtonDisabledAndGrey) {
  const eng::Color white{1, 1, 1, 1}, grey{0.5f, 0.5f, 0.5f, 1};
  std::map<std::string, ui::UIButton*> round;
  for (const char* n : {"Normal", "Points", "Zoom", "Earth"}) round[n] = &button(roundRoot, n);
  ui::UIButton& diet = button(hexRoot, "Diet");
  // Disabled first, so that finding it enabled at the end shows that OnExaButton also releases the
  // hexagonal buttons.
  diet.setIsEnabled(false);
  auto& controller = fixture.add<RoundButtonsController>("Controller");
  // The first colour is for buttons that can be pressed, the second for the chosen one.
  controller.buttonColors = {white, grey};
  controller.OnExaButton("Zoom");
  for (auto& [name, b] : round) {
    EXPECT_EQ(b->isEnabled(), name != "Zoom") << name;
    EXPECT_EQ(b->defaultColor, name == "Zoom" ? grey : white) << name;
  }
  EXPECT_TRUE(diet.isEnabled());
}

TEST_F(ButtonsTest, OnInfoPanelShowsTheNamedPanelAndReplaysEveryIntroAfterFourTenths) {
  ui::UIButton& dietButton = button(hexRoot, "Diet");
  ui::UIButton& sizeButton = button(hexRoot, "Size");
  eng::SceneObject& panels = fixture.object("Panels");
  panels.setActive(false);
  auto& switcher = panels.addComponent<InformationPanelTweens>();
  // Adds a panel child with one stopped tween. Group 2 fades a panel in or out, group 0 is its
  // intro; Size gets one of each, on two objects of the same name.
  auto panelTween = [&](const char* name, int group) -> ui::TweenAlpha& {
    auto& t = fixture.object(name, &panels).addComponent<ui::TweenAlpha>();
    t.setEnabled(false);
    t.tweenGroup = group;
    t.from = 0;
    t.to = 1;
    return t;
  };
  ui::TweenAlpha& diet = panelTween("Diet", 2);
  ui::TweenAlpha& size = panelTween("Size", 2);
  ui::TweenAlpha& sizeIntro = panelTween("Size", 0);
  // A long duration and a factor of 0.7 separate a replay from a continuation: restarted, the
  // tween is still below 0.1 shortly afterwards, while a resumed one would be at 0.7 or more.
  sizeIntro.duration = 10;
  sizeIntro.setTweenFactor(0.7f);
  panels.setActive(true);

  switcher.OnInfoPanel("Diet");
  EXPECT_FALSE(dietButton.isEnabled());
  EXPECT_TRUE(sizeButton.isEnabled());
  EXPECT_EQ(diet.direction(), ui::Direction::Forward);
  EXPECT_EQ(size.direction(), ui::Direction::Reverse);
  EXPECT_FALSE(sizeIntro.isPlaying());
  // The samples at 0.38 and 0.42 s lie on either side of the 0.4 s wait before the intros are
  // replayed.
  fixture.runSeconds(0.38);
  EXPECT_FALSE(sizeIntro.isPlaying());
  fixture.runSeconds(0.04);
  EXPECT_TRUE(sizeIntro.isPlaying());  // replayed from its start although its panel stays hidden
  EXPECT_LT(sizeIntro.tweenFactor(), 0.1f);
}

}  // namespace
}  // namespace arbook
