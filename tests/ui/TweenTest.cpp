// Tween timing and direction against the simulated clock (60 frames a second).
#include <gtest/gtest.h>

#include "platform/engine/Registry.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenColor.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/TweenRotation.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UISprite.h"
#include "tests/ui/UIFixture.h"

namespace arbook::ui {

// Counts the finished messages a tween sends it.
class FinishReceiver : public eng::Component {
 public:
  int received = 0;
  // Reached through its registered name, not by a direct call from the tests.
  void OnTweenDone() { ++received; }
};

// The string must match the callWhenFinished that alphaTween() sets, since the message finds its
// handler by name.
REGISTER_PROGRAM_COMPONENT(FinishReceiver, handler("OnTweenDone", &FinishReceiver::OnTweenDone))

namespace {

// Gives each test its own rig and counters. At 60 frames a second, a duration in seconds times 60
// is the number of frames to run.
class TweenTest : public ::testing::Test {
 protected:
  testing::UIFixture ui;

  // A disabled 0 -> 1 alpha tween on a sprite, counting its finishes three ways.
  TweenAlpha& alphaTween(float delay, float duration) {
    UISprite& sprite = ui.widget<UISprite>("Fade", {640, 360});
    TweenAlpha& t = sprite.sceneObject().addComponent<TweenAlpha>();
    // A component starts out enabled, and an enabled tween plays by itself. Disabling it first
    // leaves the start to the test.
    t.setEnabled(false);
    t.from = 0;
    t.to = 1;
    t.delay = delay;
    t.duration = duration;
    // A second call would point receiver at a new object while lasting went on counting for both
    // tweens, so use one alphaTween() per test.
    receiver = &ui.object("Receiver").addComponent<FinishReceiver>();
    t.eventReceiver = receiver->object();
    t.callWhenFinished = "OnTweenDone";
    // Added without the one-shot flag, so it stays registered and runs at the end of each play.
    t.addOnFinished([this] { ++lasting; });
    return t;
  }
  // Looks up the sprite through its base class, on the same object as the tween.
  float alphaOf(TweenAlpha& t) { return t.getComponent<UIWidget>()->color.a; }

  FinishReceiver* receiver = nullptr;
  int lasting = 0;
};

TEST_F(TweenTest, WaitsItsDelayThenRunsForItsDurationAndFinishesOnTheExactFrame) {
  TweenAlpha& t = alphaTween(0.5f, 1.0f);
  // Neither `from` nor `to`, so a tween writing during its delay would show.
  t.getComponent<UIWidget>()->color.a = 0.3f;
  t.playForward();
  ui.runFrames(29);  // during the delay the widget keeps its own value
  EXPECT_FLOAT_EQ(alphaOf(t), 0.3f);
  EXPECT_TRUE(t.isDelayed());
  ui.runFrames(1);  // 0.5 s: the run starts from `from`
  EXPECT_NEAR(alphaOf(t), 0.0f, 1e-5);
  EXPECT_FALSE(t.isDelayed());
  ui.runFrames(30);  // 1.0 s: half way
  EXPECT_NEAR(t.tweenFactor(), 0.5f, 1e-4);
  EXPECT_NEAR(alphaOf(t), 0.5f, 1e-4);
  // 29 + 1 + 30 + 29 = 89 frames so far; the delay and the run together take 90.
  ui.runFrames(29);  // one frame short of 1.5 s
  EXPECT_TRUE(t.isPlaying());
  EXPECT_EQ(receiver->received, 0);
  ui.runFrames(1);
  EXPECT_FALSE(t.isPlaying());
  EXPECT_FLOAT_EQ(alphaOf(t), 1.0f);
  EXPECT_EQ(receiver->received, 1);
  EXPECT_EQ(lasting, 1);
  ui.runFrames(60);
  EXPECT_EQ(receiver->received, 1);  // a finished tween stays quiet
}

TEST_F(TweenTest, PlayingInReverseFromTheMiddleTurnsAroundAtOnceWithoutANewDelay) {
  TweenAlpha& t = alphaTween(0.2f, 1.0f);
  t.playForward();
  // 0.2 s of delay is 12 frames, and 30 of the run's 60 frames bring the factor to 0.5.
  ui.runFrames(12 + 30);  // delay, then half the run
  ASSERT_NEAR(t.tweenFactor(), 0.5f, 1e-4);
  t.playReverse();
  EXPECT_EQ(t.direction(), Direction::Reverse);
  // 15 frames take off 0.25. If the delay were waited again, only 3 frames would count and the
  // factor would be 0.45.
  ui.runFrames(15);
  EXPECT_NEAR(t.tweenFactor(), 0.25f, 1e-4);
  // 29 of the 30 frames back to the start are done, which leaves a factor of 1/60 and the tween
  // still playing.
  ui.runFrames(14);
  EXPECT_TRUE(t.isPlaying());
  ui.runFrames(1);
  EXPECT_FALSE(t.isPlaying());
  EXPECT_FLOAT_EQ(alphaOf(t), 0.0f);
  EXPECT_EQ(receiver->received, 1);  // the turned-around run finishes once, at its start
}

TEST_F(TweenTest, FinishedMessageAndCallbacksComeOncePerPlayAndOneShotsOnlyOnce) {
  TweenAlpha& t = alphaTween(0, 0.25f);
  int oneShot = 0;
  // The second argument makes this callback a one-shot: it is dropped after its first finish,
  // while the others stay.
  t.addOnFinished([&] { ++oneShot; }, true);
  Tween* seenAsCurrent = nullptr;
  // Tween::current() names the finishing tween only while its callbacks run; afterwards it is null
  // again, as checked at the end.
  t.addOnFinished([&] { seenAsCurrent = Tween::current(); });
  t.playForward();
  // A play takes 15 frames, so each of these one-second runs holds one whole play and its finish.
  ui.runSeconds(1);
  t.playReverse();
  ui.runSeconds(1);
  t.playForward();
  ui.runSeconds(1);
  EXPECT_EQ(receiver->received, 3);
  EXPECT_EQ(lasting, 3);
  EXPECT_EQ(oneShot, 1);
  EXPECT_EQ(seenAsCurrent, &t);
  EXPECT_EQ(Tween::current(), nullptr);
}

TEST_F(TweenTest, PlayingAFinishedTweenTheSameWayAgainWaitsItsDelayAndFinishesAgain) {
  TweenAlpha& t = alphaTween(0.5f, 1.0f);
  t.playForward();
  ui.runSeconds(1.5);
  ASSERT_EQ(receiver->received, 1);
  // The factor is already 1, so there is no distance left to run. Only the delay stands between
  // this call and the second finish.
  t.playForward();
  ui.runFrames(29);
  EXPECT_TRUE(t.isDelayed());
  EXPECT_EQ(receiver->received, 1);
  // Frame 30 ends the delay, and the finish comes on that same frame instead of 60 frames later.
  ui.runFrames(1);
  EXPECT_EQ(receiver->received, 2);
  EXPECT_EQ(t.direction(), Direction::Forward);  // still forward: "reverse it when it is forward"
}

TEST_F(TweenTest, ResetToBeginningGoesToTheStartOfItsDirectionAndRestartsARunningTween) {
  TweenAlpha& t = alphaTween(0, 1.0f);
  t.playForward();
  ui.runSeconds(2);
  // The finished forward run left the factor at 1. The reset takes it back to 0 and writes the
  // matching alpha at once, without a frame.
  t.resetToBeginning();
  EXPECT_FLOAT_EQ(t.tweenFactor(), 0.0f);
  EXPECT_FLOAT_EQ(alphaOf(t), 0.0f);
  EXPECT_FALSE(t.isPlaying());  // resetting does not play

  t.playReverse();
  ui.runSeconds(2);  // already at 0: finishes at once
  t.resetToBeginning();
  EXPECT_FLOAT_EQ(t.tweenFactor(), 1.0f);  // the beginning of a reverse run is 1

  t.delay = 0.5f;
  t.playForward();
  // The factor stands at 1 after the reverse reset. Without going back to 0 here, the forward play
  // would finish as soon as its delay ended.
  t.resetToBeginning();
  ui.runSeconds(1.0);  // delay + half way
  ASSERT_NEAR(t.tweenFactor(), 0.5f, 1e-4);
  // Here the tween is running, so the reset returns the factor to 0, starts the delay again and
  // keeps it playing.
  t.resetToBeginning();
  EXPECT_FLOAT_EQ(t.tweenFactor(), 0.0f);
  ui.runFrames(30);
  EXPECT_FLOAT_EQ(t.tweenFactor(), 0.0f);  // the delay starts over
  ui.runFrames(30);
  EXPECT_NEAR(t.tweenFactor(), 0.5f, 1e-4);
}

TEST_F(TweenTest, ToggleReversesAPlayedTweenAndStartsAnUnplayedOneForward) {
  TweenAlpha& t = alphaTween(0, 0.5f);
  // The tween has not played yet, so there is no run to turn around and the first toggle goes
  // forward.
  t.toggle();
  EXPECT_EQ(t.direction(), Direction::Forward);
  ui.runSeconds(1);
  t.toggle();
  EXPECT_EQ(t.direction(), Direction::Reverse);
  ui.runSeconds(1);
  EXPECT_FLOAT_EQ(t.tweenFactor(), 0.0f);
  // One finish for the forward run and one for the reverse run.
  EXPECT_EQ(receiver->received, 2);
}

TEST_F(TweenTest, EnablingTheComponentPlaysAndDisablingItStopsWhereItIs) {
  TweenAlpha& t = alphaTween(0, 1.0f);
  t.setEnabled(true);
  ui.runFrames(15);
  t.setEnabled(false);
  // Had it gone on running, these 30 frames would have taken the factor from 0.25 to 0.75.
  ui.runFrames(30);
  EXPECT_NEAR(t.tweenFactor(), 0.25f, 1e-4);
  // Enabling again resumes from the factor it stopped at: 0.25 plus 15 of 60 frames gives 0.5.
  t.setEnabled(true);
  ui.runFrames(15);
  EXPECT_NEAR(t.tweenFactor(), 0.5f, 1e-4);
}

TEST_F(TweenTest, GameTimeTweensHoldAtTimeScaleZeroAndRealTimeTweensGoOn) {
  TweenAlpha& real = alphaTween(0, 1.0f);
  // Made directly rather than with alphaTween(), which would replace the receiver. Its object
  // needs no widget, as only the factor is read.
  TweenAlpha& game = ui.object("Game").addComponent<TweenAlpha>();
  game.ignoreTimeScale = false;
  ui.engine().timeState().timeScale = 0;
  // ignoreTimeScale is left at its default here, so the test also pins that default to real time.
  real.playForward();
  game.playForward();
  ui.runFrames(30);
  EXPECT_NEAR(real.tweenFactor(), 0.5f, 1e-4);
  EXPECT_FLOAT_EQ(game.tweenFactor(), 0.0f);
}

TEST_F(TweenTest, LoopAndPingPongNeverFinish) {
  TweenAlpha& pingPong = alphaTween(0, 1.0f);
  pingPong.style = TweenStyle::PingPong;
  pingPong.playForward();
  ui.runFrames(90);  // up in 1 s, half way down
  EXPECT_NEAR(pingPong.tweenFactor(), 0.5f, 1e-3);
  EXPECT_EQ(pingPong.direction(), Direction::Reverse);
  // Added enabled, so it plays without a call. Its duration is the default, and the 0.25 expected
  // below (75 / 60 less one whole turn) relies on that being one second.
  TweenAlpha& loop = ui.object("Loop").addComponent<TweenAlpha>();
  loop.style = TweenStyle::Loop;
  ui.runFrames(75);
  EXPECT_NEAR(loop.tweenFactor(), 0.25f, 1e-3);
  EXPECT_TRUE(loop.isPlaying());
  // Only the ping-pong tween reports to this receiver. After 165 frames it has passed both ends,
  // at 1 s and at 2 s, without sending a message.
  EXPECT_EQ(receiver->received, 0);
}

TEST_F(TweenTest, KindsApplyTheirValueToTheirTarget) {
  eng::SceneObject& o = ui.widget<UISprite>("Target", {640, 360}).sceneObject();
  // The four tweens share one object and keep their default duration. They play because they are
  // enabled, so after 30 frames each is half way: position (50, -25), scale 1, colour channels
  // 0.5, angle 45.
  auto& position = o.addComponent<TweenPosition>();
  position.from = {0, 0, 0}, position.to = {100, -50, 0};
  auto& scale = o.addComponent<TweenScale>();
  scale.from = glm::vec3(0), scale.to = glm::vec3(2);
  auto& color = o.addComponent<TweenColor>();
  color.from = {1, 0, 0, 1}, color.to = {0, 0, 1, 0};
  auto& rotation = o.addComponent<TweenRotation>();
  rotation.from = {0, 0, 0}, rotation.to = {0, 0, 90};
  ui.runFrames(30);
  EXPECT_NEAR(o.transform().localPosition().x, 50, 1e-3);
  EXPECT_NEAR(o.transform().localPosition().y, -25, 1e-3);
  EXPECT_NEAR(o.transform().localScale().z, 1, 1e-3);
  glm::vec4 c = o.getComponent<UIWidget>()->color;
  EXPECT_NEAR(c.r, 0.5f, 1e-3);
  EXPECT_NEAR(c.b, 0.5f, 1e-3);
  EXPECT_NEAR(c.a, 0.5f, 1e-3);
  EXPECT_NEAR(o.transform().localEulerAngles().z, 45, 1e-2);
}

TEST_F(TweenTest, MethodsAndCurvesShapeTheFactor) {
  // atHalf is the alpha expected at factor 0.5. With `from` 0 and `to` 1, the alpha equals the
  // shaped factor itself.
  struct Case {
    TweenMethod method;
    TweenCurve curve;
    float atHalf;
  };
  // The two eases give about 0.293 and 0.707 at half way. The last curve climbs to 1 in the middle
  // and falls back to 0, so a curve need not rise all the way.
  const Case cases[] = {
      {TweenMethod::Linear, TweenCurve::linear(), 0.5f},
      {TweenMethod::EaseIn, TweenCurve::linear(), 1 - std::sin(0.25f * 3.14159265f)},
      {TweenMethod::EaseOut, TweenCurve::linear(), std::sin(0.25f * 3.14159265f)},
      {TweenMethod::Linear, TweenCurve::easeInOut(), 0.5f},
      {TweenMethod::Linear, TweenCurve::constant(0.3f), 0.3f},
      {TweenMethod::Linear, TweenCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}}), 1.0f},
  };
  TweenAlpha& t = alphaTween(0, 1.0f);
  for (const Case& c : cases) {
    t.method = c.method;
    t.animationCurve = c.curve;
    // Applies the value at once while the tween is disabled, so no clock or frame takes part.
    t.setTweenFactor(0.5f);
    EXPECT_NEAR(alphaOf(t), c.atHalf, 1e-4);
  }
}

TEST_F(TweenTest, TweensBelowAnObjectAreFoundByKindAndGroupInactiveOnesIncluded) {
  eng::SceneObject& spot = ui.object("Spot");
  eng::SceneObject& child = ui.object("Child", &spot);
  eng::SceneObject& hidden = ui.object("Hidden", &child);
  // The search must still reach this object: data may hide a part whose tween is later asked for.
  hidden.setActive(false);
  auto& alpha5 = child.addComponent<TweenAlpha>();
  alpha5.tweenGroup = 5;
  auto& scale2 = child.addComponent<TweenScale>();
  scale2.tweenGroup = 2;
  auto& scale5 = hidden.addComponent<TweenScale>();
  scale5.tweenGroup = 5;
  // scale2 comes earlier in the tree but is in group 2, so the search passes over it and goes down
  // to the hidden object.
  EXPECT_EQ(Tween::firstBelow<TweenScale>(spot, 5), &scale5);
  // Without a group argument tweens of either group count, and the one on the nearer object comes
  // first.
  EXPECT_EQ(Tween::firstBelow<TweenScale>(spot), &scale2);
  EXPECT_EQ(Tween::firstBelow(spot, 5), &alpha5);
  EXPECT_EQ(Tween::below(spot, 5).size(), 2u);
  EXPECT_EQ(Tween::below<TweenScale>(spot).size(), 2u);
  EXPECT_EQ(Tween::firstBelow<TweenPosition>(spot), nullptr);
}

TEST_F(TweenTest, BeginRunsFromTheCurrentValueAndAZeroDurationSetsItAtOnce) {
  UISprite& sprite = ui.widget<UISprite>("Begin", {640, 360});
  sprite.color = {1, 1, 1, 1};
  // Starts from the sprite's present white, so red goes from 1 to 0 in 30 frames and stands at 0.5
  // after 15.
  TweenColor& t = TweenColor::begin(sprite.sceneObject(), 0.5f, {0, 1, 0, 1});
  ui.runFrames(15);
  EXPECT_NEAR(sprite.color.r, 0.5f, 1e-3);
  ui.runFrames(15);
  EXPECT_FLOAT_EQ(sprite.color.r, 0.0f);
  EXPECT_FALSE(t.isPlaying());
  // No frame runs before the check, so the value has to be written inside begin() itself.
  TweenAlpha::begin(sprite.sceneObject(), 0, 0.25f);
  EXPECT_FLOAT_EQ(sprite.color.a, 0.25f);
}

TEST_F(TweenTest, SceneDataSetsFieldsAndCallsHandlersByName) {
  eng::SceneObject& o = ui.object("Data");
  eng::Component* c = o.addComponent("TweenScale");
  ASSERT_NE(c, nullptr);
  eng::GlobalRefContext refs;
  eng::Registry::setField(*c, "tweenGroup", 5, refs);
  eng::Registry::setField(*c, "to", eng::Json::array({2, 2, 2}), refs);
  eng::Registry::setField(*c, "duration", 0.5, refs);
  eng::Registry::setField(*c, "animationCurve", "EaseOut", refs);
  // An unknown curve name is refused with an error instead of falling back to a default curve.
  EXPECT_THROW(eng::Registry::setField(*c, "animationCurve", "Wobbly", refs), eng::FieldError);
  // A new component is enabled and would play by itself. Disabling it makes the handler call the
  // only thing that can start the tween.
  c->setEnabled(false);
  ASSERT_TRUE(eng::Registry::callHandler(*c, "PlayForward"));
  ui.runSeconds(0.5);
  EXPECT_NEAR(o.transform().localScale().x, 2.0f, 1e-4);
  // The cast is not checked at run time; it holds because the component was made by the name
  // TweenScale, a kind of Tween.
  EXPECT_EQ(static_cast<Tween*>(c)->group(), 5);
}

}  // namespace
}  // namespace arbook::ui
