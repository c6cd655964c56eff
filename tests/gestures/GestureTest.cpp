// Gestures recognised from scripted touches on the simulated clock (60 frames a second).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "platform/gestures/TouchGestures.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIWidget.h"
#include "tests/support/EngineFixture.h"

namespace arbook::gestures {
namespace {

using eng::Input;
using G = GestureType;

// Both fixtures below subscribe to this list. A kind that is missing here is not recorded, and the
// test that expects no gestures after a scene change would not notice it.
const GestureType kAll[] = {G::TouchStart,
                            G::TouchDown,
                            G::TouchUp,
                            G::SimpleTap,
                            G::DoubleTap,
                            G::LongTapStart,
                            G::LongTap,
                            G::DragStart,
                            G::Drag,
                            G::DragEnd,
                            G::TouchStart2Fingers,
                            G::TouchDown2Fingers,
                            G::TouchUp2Fingers,
                            G::PinchIn,
                            G::PinchOut,
                            G::Twist};

class GestureTest : public ::testing::Test {
 protected:
  GestureTest() {
    // The picking test relies on this size: the middle of the screen is (640, 360).
    fx.engine().screen().width = 1280;
    fx.engine().screen().height = 720;
    for (GestureType type : kAll)
      TouchGestures::subscribe(type, [this](const Gesture& g) { seen.push_back(g); });
  }

  // Keeps the order in which the gestures arrived, so tests can index the result by time. `seen`
  // grows through the whole test unless a test clears it.
  std::vector<Gesture> of(GestureType type) const {
    std::vector<Gesture> out;
    for (const Gesture& g : seen)
      if (g.type == type) out.push_back(g);
    return out;
  }
  std::size_t count(GestureType type) const { return of(type).size(); }
  void frames(int n) { fx.runFrames(n); }

  eng::testing::EngineFixture fx;
  std::vector<Gesture> seen;
};

TEST_F(GestureTest, ATapALongTapAndADragAreToldApart) {
  struct Case {
    const char* name;
    int holdFrames;
    glm::vec2 moveBy;
    std::size_t taps, longTaps, drags;
  };
  // A touch becomes a drag once it is more than 10 pixels from its start: the wobble of (6, 6) is
  // about 8.5 away, the drag 30. The 58-frame hold is lifted 59 frames after it began, about 0.98
  // s, just short of the one second of a long tap. The last case is held past that second and then
  // moved: it counts as a drag, and the long tap that had begun is not reported as finished.
  const Case cases[] = {
      {"quick tap", 5, {0, 0}, 1, 0, 0},
      {"tap with a small wobble", 5, {6, 6}, 1, 0, 0},
      {"held a little under the long-tap time", 58, {0, 0}, 1, 0, 0},
      {"long tap", 70, {0, 0}, 0, 1, 0},
      {"drag", 5, {30, 0}, 0, 0, 1},
      {"long hold that then drags", 70, {0, 40}, 0, 0, 1},
  };
  for (const Case& c : cases) {
    seen.clear();
    glm::vec2 at(400, 300);
    Input::touchBegin(0, at);
    frames(1);
    for (int i = 0; i < c.holdFrames; ++i) {
      // The move comes in the last held frame, so the finger rests for the whole time before it.
      if (i == c.holdFrames - 1 && c.moveBy != glm::vec2(0)) Input::touchMove(0, at + c.moveBy);
      frames(1);
    }
    Input::touchEnd(0, at + c.moveBy);
    frames(1);
    frames(20);  // past the double-tap window, so the next case starts fresh
    EXPECT_EQ(count(G::SimpleTap), c.taps) << c.name;
    EXPECT_EQ(count(G::LongTap), c.longTaps) << c.name;
    EXPECT_EQ(count(G::DragStart), c.drags) << c.name;
    EXPECT_EQ(count(G::DragEnd), c.drags) << c.name;
    EXPECT_EQ(count(G::TouchStart), 1u) << c.name;
    EXPECT_EQ(count(G::TouchUp), 1u) << c.name;
    // The frame of the touch raises TouchStart and the frame of the lift raises TouchUp; each held
    // frame between them raises one TouchDown.
    EXPECT_EQ(count(G::TouchDown), static_cast<std::size_t>(c.holdFrames)) << c.name;
  }
}

TEST_F(GestureTest, ALongTapStartsAfterExactlyTheLongTapTime) {
  // Finger 2 is the only one down, which shows that gestures carry the finger's own index and not
  // its place among the touches.
  Input::touchBegin(2, {100, 100});
  frames(60);  // the finger went down in the first of these frames
  EXPECT_EQ(count(G::LongTapStart), 0u);
  // The first frame counts as time zero, so after 60 frames the touch is 59/60 s old, and the 61st
  // brings it to exactly one second.
  frames(1);
  ASSERT_EQ(count(G::LongTapStart), 1u);
  EXPECT_NEAR(of(G::LongTapStart)[0].actionTime, 1.0f, 1e-4);
  EXPECT_EQ(of(G::LongTapStart)[0].fingerIndex, 2);
  Input::touchEnd(2, {100, 100});
  frames(1);
  EXPECT_EQ(count(G::LongTap), 1u);
}

TEST_F(GestureTest, DragsReportTheirMovementFromFrameToFrame) {
  Input::touchBegin(0, {100, 100});
  frames(1);
  // Five moves of 8 pixels, to 108, 116, 124, 132 and 140. The first is 8 away from the start and
  // still within the limit; the second is 16 away and starts the drag.
  for (int x = 108; x <= 140; x += 8) {
    Input::touchMove(0, {static_cast<float>(x), 100});
    frames(1);
  }
  Input::touchEnd(0, {140, 100});
  frames(1);
  ASSERT_EQ(count(G::DragStart), 1u);
  EXPECT_EQ(of(G::DragStart)[0].position, glm::vec2(116, 100));  // the first move beyond 10 px
  std::vector<Gesture> drags = of(G::Drag);
  // The frame that raises DragStart raises a Drag as well, which gives one each at 116, 124, 132
  // and 140.
  ASSERT_EQ(drags.size(), 4u);
  // The first delta is also 8, from 108 to 116: it is measured from the previous frame and not
  // from the start of the touch.
  for (const Gesture& d : drags) EXPECT_EQ(d.deltaPosition, glm::vec2(8, 0));
  EXPECT_EQ(drags.back().startPosition, glm::vec2(100, 100));
  EXPECT_EQ(drags.back().touchCount, 1);
  EXPECT_EQ(count(G::DragEnd), 1u);
  EXPECT_EQ(count(G::SimpleTap), 0u);
}

TEST_F(GestureTest, TwoQuickTapsCloseTogetherAreADoubleTap) {
  struct Case {
    const char* name;
    int gapFrames;
    glm::vec2 secondAt;
    std::size_t simple, doubles;
  };
  // The first tap is reported at once as a SimpleTap, without waiting for a second. A second tap
  // that is close enough in time and place is then reported as a DoubleTap instead of another
  // SimpleTap, hence 1 and 1; otherwise both are simple. The second taps here come after gaps of 6
  // or 30 frames, 0.1 or 0.5 s, and the last one is 200 pixels away.
  const Case cases[] = {
      {"quick and close", 6, {200, 200}, 1, 1},
      {"too slow", 30, {200, 200}, 2, 0},
      {"too far apart", 6, {400, 200}, 2, 0},
  };
  for (const Case& c : cases) {
    seen.clear();
    // Down and up are both sent before a frame runs; the touch must still count as a tap.
    Input::touchBegin(0, {200, 200});
    Input::touchEnd(0, {200, 200});
    frames(2);
    frames(c.gapFrames);
    Input::touchBegin(0, c.secondAt);
    Input::touchEnd(0, c.secondAt);
    frames(2);
    // Lets the double-tap window close, so the last tap of this case cannot pair with the first of
    // the next.
    frames(30);
    EXPECT_EQ(count(G::SimpleTap), c.simple) << c.name;
    EXPECT_EQ(count(G::DoubleTap), c.doubles) << c.name;
  }
}

TEST_F(GestureTest, PinchingReportsAPositiveDeltaAndTheDirectionInItsKind) {
  Input::touchBegin(0, {500, 360});
  Input::touchBegin(1, {700, 360});
  frames(1);
  // Both fingers went down before the same frame, so the two-finger touch starts in that frame, at
  // the midpoint between them.
  ASSERT_EQ(count(G::TouchStart2Fingers), 1u);
  EXPECT_EQ(of(G::TouchStart2Fingers)[0].twoFingerDistance, 200);
  EXPECT_EQ(of(G::TouchStart2Fingers)[0].position, glm::vec2(600, 360));
  Input::touchMove(0, {480, 360});
  Input::touchMove(1, {720, 360});
  frames(1);
  ASSERT_EQ(count(G::PinchOut), 1u);
  // The distance grows from 200 to 240, from 480 to 720 on the x axis.
  EXPECT_FLOAT_EQ(of(G::PinchOut)[0].deltaPinch, 40);
  Input::touchMove(0, {490, 360});
  Input::touchMove(1, {700, 360});
  frames(1);
  ASSERT_EQ(count(G::PinchIn), 1u);
  // The distance shrinks from 240 to 210, and the change is given as 30 and not -30; the gesture's
  // type tells the direction.
  EXPECT_FLOAT_EQ(of(G::PinchIn)[0].deltaPinch, 30);
  EXPECT_EQ(count(G::Twist), 0u);  // they moved along one line
  // One for each of the two frames after the one that started the touch.
  EXPECT_EQ(count(G::TouchDown2Fingers), 2u);
  // The first lift ends the two-finger touch, and the second must not end it again. TouchUp, in
  // contrast, is raised once for each finger.
  Input::touchEnd(1, {700, 360});
  frames(1);
  EXPECT_EQ(count(G::TouchUp2Fingers), 1u);
  Input::touchEnd(0, {490, 360});
  frames(1);
  EXPECT_EQ(count(G::TouchUp2Fingers), 1u);
  EXPECT_EQ(count(G::SimpleTap), 0u);  // fingers of a two-finger touch do not tap
  EXPECT_EQ(count(G::TouchUp), 2u);
}

TEST_F(GestureTest, TwistingReportsTheAngleTurnedPositiveCounterClockwise) {
  const glm::vec2 centre(640, 360);
  // One finger stays at the centre while the other moves on a circle of radius 100 around it, so
  // the angle changes and the distance does not. 57.29578 is the number of degrees in a radian.
  auto at = [&](float degrees) {
    float r = degrees / 57.29578f;
    return centre + 100.0f * glm::vec2(std::cos(r), std::sin(r));
  };
  Input::touchBegin(0, centre);
  Input::touchBegin(1, at(0));
  frames(1);
  Input::touchMove(1, at(10));
  frames(1);
  Input::touchMove(1, at(-5));
  frames(1);
  Input::touchMove(1, at(175));
  frames(1);
  // The plain difference is -175 - 175 = -350; adding a full turn gives the short way round, 10.
  Input::touchMove(1, at(-175));  // across the half turn: +10, not -350
  frames(1);
  std::vector<Gesture> twists = of(G::Twist);
  ASSERT_EQ(twists.size(), 4u);
  EXPECT_NEAR(twists[0].twistAngle, 10, 1e-3);
  EXPECT_NEAR(twists[1].twistAngle, -15, 1e-3);
  EXPECT_NEAR(twists[2].twistAngle, 180, 1e-3);
  EXPECT_NEAR(twists[3].twistAngle, 10, 1e-3);
  for (GestureType pinch : {G::PinchIn, G::PinchOut})  // the radius stays, but for rounding
    for (const Gesture& g : of(pinch)) EXPECT_LT(g.deltaPinch, 1e-3f);
}

TEST_F(GestureTest, ASecondFingerEndsADragAndTheTwoFingerTouchEndsWhenOneLifts) {
  Input::touchBegin(0, {100, 100});
  frames(1);
  Input::touchMove(0, {150, 100});
  // A move of 50 pixels is past the drag limit at once, so this frame raises both DragStart and
  // the single Drag counted further down.
  frames(1);
  ASSERT_EQ(count(G::DragStart), 1u);
  Input::touchBegin(1, {300, 100});
  frames(1);
  EXPECT_EQ(count(G::DragEnd), 1u);
  EXPECT_EQ(count(G::TouchStart2Fingers), 1u);
  std::vector<Gesture> starts = of(G::TouchStart);
  ASSERT_EQ(starts.size(), 2u);  // the second finger has a touch start of its own
  EXPECT_EQ(starts[1].fingerIndex, 1);
  EXPECT_EQ(starts[1].touchCount, 2);
  Input::touchMove(0, {200, 100});
  frames(1);
  EXPECT_EQ(count(G::Drag), 1u);  // no more one-finger drags while two are down
  Input::touchEnd(0, {200, 100});
  frames(1);
  EXPECT_EQ(count(G::TouchUp2Fingers), 1u);
  // The drag was already ended by the second finger, so this lift must not end it a second time.
  EXPECT_EQ(count(G::DragEnd), 1u);
  Input::touchEnd(1, {300, 100});
  frames(1);
  // The finger left over from the two-finger touch does not turn into a tap when it lifts.
  EXPECT_EQ(count(G::SimpleTap), 0u);
}

TEST_F(GestureTest, GesturesCarryThePickedObjectAndTheOverUIFlag) {
  eng::SceneObject& cam = fx.object("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition({0, 0, -10});
  eng::Camera& camera = cam.addComponent<eng::Camera>();
  // The two cameras split the layers: this one draws all but layer 5, the UI camera only layer 5.
  // An object is thus picked through one of them and not both.
  camera.cullingMask = ~(1 << 5);
  eng::SceneObject& cube = fx.object("Cube");
  cube.addComponent<eng::BoxCollider>().size = glm::vec3(2);

  eng::SceneObject& ui = fx.object("UI Camera");
  ui.transform().setPosition({0, 0, -100});
  auto& uiCam = ui.addComponent<eng::Camera>();
  uiCam.orthographic = true;
  // Half the screen height of 720, so one world unit is one pixel. The button at x = -400 then
  // lies at 640 - 400 = 240 on the screen.
  uiCam.orthographicSize = 360;
  uiCam.cullingMask = 1 << 5;
  uiCam.depth = 1;
  ui.addComponent<ui::UICamera>();
  eng::SceneObject& button = fx.object("Button");
  button.setLayer(5);
  button.transform().setPosition({-400, 0, 0});  // screen (240, 360)
  auto& w = button.addComponent<ui::UIWidget>();
  w.autoResizeBoxCollider = true;
  // Fits the collider to the widget right away, so the button can be hit by the touch below.
  w.resizeCollider();

  // The middle of the screen: the main camera looks along +z through it and meets the cube at the
  // origin.
  Input::touchBegin(0, {640, 360});
  frames(1);
  Input::touchBegin(1, {240, 360});
  frames(1);
  std::vector<Gesture> starts = of(G::TouchStart);
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[0].pickedObject, cube.ref());
  EXPECT_FALSE(starts[0].isOverGui);
  EXPECT_TRUE(starts[1].isOverGui);
  EXPECT_EQ(starts[1].pickedUIElement, button.ref());
  EXPECT_FALSE(starts[1].pickedObject);  // the main camera does not draw the UI layer
}

// Counts the taps it is subscribed to.
class TapCounter : public eng::Component {
 public:
  int taps = 0;
  void Awake() override {
    // Passing the component ties the subscription to it: the callback is held back while the
    // component is disabled or its object inactive, and is removed when it is destroyed. That is
    // what makes capturing `this` possible without unsubscribing by hand.
    TouchGestures::subscribe(*this, G::SimpleTap, [this](const Gesture&) { ++taps; });
  }
};

TEST_F(GestureTest, SubscriptionsFollowTheirComponentsEnabledStateAndLife) {
  TapCounter& counter = fx.add<TapCounter>("Counter");
  auto tap = [&] {
    Input::touchBegin(0, {10, 10});
    Input::touchEnd(0, {10, 10});
    frames(2);
    // Waits out the double-tap window. Without it the next tap at the same place would be a
    // DoubleTap, and the counter would miss it for the wrong reason.
    frames(30);
  };
  tap();
  EXPECT_EQ(counter.taps, 1);
  counter.setEnabled(false);
  tap();
  EXPECT_EQ(counter.taps, 1);
  counter.setEnabled(true);
  // The component is enabled again first, so this step tests the inactive object alone.
  counter.sceneObject().setActive(false);
  tap();
  EXPECT_EQ(counter.taps, 1);
  counter.sceneObject().setActive(true);
  tap();
  EXPECT_EQ(counter.taps, 2);
  // The fixture subscribes to SimpleTap too, so the count is compared with its earlier value and
  // not with zero.
  std::size_t before = TouchGestures::subscriberCount(G::SimpleTap);
  eng::destroy(counter.object());
  frames(1);
  EXPECT_EQ(TouchGestures::subscriberCount(G::SimpleTap), before - 1);
  tap();  // nothing left to call
}

TEST_F(GestureTest, UnsubscribedCallbacksStopAndTheMouseStandsInForAFinger) {
  int taps = 0;
  GestureSubscription id = TouchGestures::subscribe(G::SimpleTap, [&](const Gesture& g) {
    ++taps;
    // The left mouse button is reported as finger 0, at the position of the pointer.
    EXPECT_EQ(g.fingerIndex, 0);
    EXPECT_EQ(g.position, glm::vec2(50, 60));
  });
  Input::mouseMove({50, 60});
  Input::mouseDown(0);
  Input::mouseUp(0);
  frames(2);
  EXPECT_EQ(taps, 1);
  TouchGestures::unsubscribe(id);
  frames(30);
  Input::mouseDown(0);
  Input::mouseUp(0);
  frames(2);
  EXPECT_EQ(taps, 1);
  // The fixture's own subscription saw both taps, so the second one did happen and only the
  // removed callback missed it.
  EXPECT_EQ(count(G::SimpleTap), 2u);
}

// Two empty scenes, so that a test can change scene between touches.
struct SceneChangeTest : ::testing::Test {
  // The scene files have to exist before the engine is built on their folder. Each stream is a
  // temporary that closes at the end of its statement, so the files are complete by then.
  SceneChangeTest() {
    for (const char* name : {"First", "Second"}) {
      std::filesystem::create_directories(content.path() / "scenes");
      std::ofstream(content.path() / "scenes" / (std::string(name) + ".json"))
          << R"({"objects": []})";
    }
    fx = std::make_unique<eng::testing::EngineFixture>(content.path());
    // Subscribed without a component, so these callbacks outlast the scene changes, and gestures
    // in the second scene are recorded too.
    for (GestureType type : kAll)
      TouchGestures::subscribe(type, [this](const Gesture& g) { seen.push_back(g.type); });
    // EXPECT and not ASSERT, since a constructor cannot use the fatal form, which returns a
    // value-less `return` from it.
    EXPECT_TRUE(fx->engine().loadSceneNow("First"));
  }
  void tap(glm::vec2 at) {
    Input::touchBegin(0, at);
    fx->runFrames(2);
    Input::touchEnd(0, at);
    fx->runFrames(1);
  }

  // Declared before the engine, so the folder is deleted after the engine is gone.
  eng::testing::TempDir content;
  std::unique_ptr<eng::testing::EngineFixture> fx;
  std::vector<GestureType> seen;
};

TEST_F(SceneChangeTest, WhatTheOldSceneBeganRaisesNothingInTheNewOne) {
  const glm::vec2 at(300, 300);
  // A finger down when the scene changes, then held past the long-tap time and lifted.
  Input::touchBegin(0, at);
  fx->runFrames(2);
  ASSERT_TRUE(fx->engine().loadSceneNow("Second"));
  // Drops what the finger raised before the change; from here on a single gesture fails the test.
  seen.clear();
  // 70 frames are past the 61 that a long tap needs, and the move that follows is past the drag
  // limit. A finger that was still followed would raise a long tap, a drag and a touch end.
  fx->runFrames(70);
  Input::touchMove(0, at + glm::vec2(50, 0));
  fx->runFrames(1);
  Input::touchEnd(0, at + glm::vec2(50, 0));
  fx->runFrames(1);
  EXPECT_TRUE(seen.empty()) << seen.size() << " gestures from a finger of the old scene";

  // A tap just before the change does not pair with the first tap after it.
  tap(at);
  ASSERT_TRUE(fx->engine().loadSceneNow("First"));
  seen.clear();
  // Same place and only a few frames after the last tap, so without the scene change the two would
  // make a double tap.
  tap(at);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), G::SimpleTap), 1);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), G::DoubleTap), 0);
  tap(at);  // but the new scene's own taps do pair
  EXPECT_EQ(std::count(seen.begin(), seen.end(), G::DoubleTap), 1);
}

}  // namespace
}  // namespace arbook::gestures
