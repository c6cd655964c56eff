// Touches, the mouse as a finger and keys, as components see them frame by frame.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "tests/support/EngineFixture.h"

namespace eng {
namespace {

class InputTest : public ::testing::Test {
 protected:
  testing::EngineFixture fx;
  // Calls feed(i) before frame i runs, so input given at step i shows in that same frame's phase.
  // A frame in which the finger is unknown adds nothing, so the result can be shorter than
  // `frames`.
  std::vector<TouchPhase> phasesOf(int finger, const std::function<void(int frame)>& feed,
                                   int frames) {
    std::vector<TouchPhase> out;
    for (int i = 0; i < frames; ++i) {
      feed(i);
      fx.runFrames(1);
      const Touch* t = Input::finger(finger);
      if (t) out.push_back(t->phase);
    }
    return out;
  }
};

using P = TouchPhase;

TEST_F(InputTest, ATouchPassesThroughOnePhaseAFrame) {
  struct Case {
    const char* name;
    std::function<void(int)> feed;
    std::vector<TouchPhase> phases;
  };
  const Case cases[] = {
      {"held still",
       [](int f) {
         if (f == 0) Input::touchBegin(1, {10, 10});
         // Frame 0 gives Began, frames 1 and 2 get no input and give Stationary, and frame 3 gives
         // Ended. In frames 4 and 5 finger(1) is null and nothing is recorded.
         if (f == 3) Input::touchEnd(1, {10, 10});
       },
       {P::Began, P::Stationary, P::Stationary, P::Ended}},
      {"moved",
       [](int f) {
         if (f == 0) Input::touchBegin(1, {10, 10});
         if (f == 1) Input::touchMove(1, {20, 10});
         if (f == 3) Input::touchEnd(1, {20, 10});
       },
       {P::Began, P::Moved, P::Stationary, P::Ended}},
      {"down and up between two frames",
       [](int f) {
         // Both events arrive before frame 0, yet Began and Ended must show in two separate
         // frames. If the end replaced the beginning, a quick tap would never be seen as Began.
         if (f == 0) Input::touchBegin(1, {10, 10}), Input::touchEnd(1, {10, 10});
       },
       {P::Began, P::Ended}},
      {"cancelled",
       [](int f) {
         if (f == 0) Input::touchBegin(1, {10, 10});
         if (f == 1) Input::touchCancel(1);
       },
       {P::Began, P::Canceled}},
  };
  // Six frames are more than the longest list of four phases, so a finger that lingered after
  // Ended or Canceled would lengthen the result and fail. The cases share finger 1, so each has to
  // leave it free for the next.
  for (const Case& c : cases) EXPECT_EQ(phasesOf(1, c.feed, 6), c.phases) << c.name;
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, MovesOfOneFrameAddUpInItsDelta) {
  Input::touchBegin(0, {100, 100});
  fx.runFrames(1);
  Input::touchMove(0, {110, 100});
  Input::touchMove(0, {130, 95});
  fx.runFrames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  const Touch& t = Input::getTouch(0);
  EXPECT_EQ(t.position, glm::vec2(130, 95));
  // The delta runs from the position of the last frame: (130, 95) - (100, 100) = (30, -5). The
  // second move alone would give (20, -5).
  EXPECT_EQ(t.deltaPosition, glm::vec2(30, -5));
  EXPECT_EQ(t.phase, P::Moved);
  fx.runFrames(1);
  // A frame without a move brings the delta back to zero instead of repeating the last one.
  EXPECT_EQ(Input::getTouch(0).deltaPosition, glm::vec2(0));
  EXPECT_THROW(Input::getTouch(1), std::out_of_range);
}

TEST_F(InputTest, SeveralFingersAreTrackedByTheirIds) {
  Input::touchBegin(4, {1, 1});
  Input::touchBegin(7, {2, 2});
  fx.runFrames(1);
  ASSERT_EQ(Input::touchCount(), 2);
  Input::touchEnd(4, {1, 1});
  Input::touchMove(7, {3, 3});
  fx.runFrames(1);
  // A finger stays in the list for the frame that reports Ended and is dropped in the next one,
  // where finger(4) turns null.
  EXPECT_EQ(Input::finger(4)->phase, P::Ended);
  EXPECT_EQ(Input::finger(7)->phase, P::Moved);
  fx.runFrames(1);
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::finger(4), nullptr);
  Input::touchMove(9, {0, 0});  // a finger that is not down: dropped
  fx.runFrames(1);
  EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputTest, TheMouseIsFingerZeroWhileNoTouchIsDown) {
  Input::mouseMove({40, 50});
  fx.runFrames(1);
  EXPECT_TRUE(Input::fingers().empty());  // hovering is no finger
  Input::mouseDown(0);
  fx.runFrames(1);
  ASSERT_EQ(Input::fingers().size(), 1u);
  EXPECT_EQ(Input::fingers()[0].fingerId, Input::kMouseFinger);
  EXPECT_EQ(Input::fingers()[0].phase, P::Began);
  EXPECT_TRUE(Input::getMouseButtonDown(0));
  // The hover position (40, 50) is the starting point here, so the delta checked below is (5, 0).
  Input::mouseMove({45, 50});
  fx.runFrames(1);
  EXPECT_EQ(Input::fingers()[0].phase, P::Moved);
  EXPECT_EQ(Input::fingers()[0].deltaPosition, glm::vec2(5, 0));
  EXPECT_TRUE(Input::getMouseButton(0));
  EXPECT_FALSE(Input::getMouseButtonDown(0));
  // The mouse button is still held at this point. The list keeps a single entry, now with id 3, so
  // the mouse finger is replaced and not joined.
  Input::touchBegin(3, {1, 1});  // a real touch takes over
  fx.runFrames(1);
  ASSERT_EQ(Input::fingers().size(), 1u);
  EXPECT_EQ(Input::fingers()[0].fingerId, 3);
  Input::touchEnd(3, {1, 1});
  Input::mouseUp(0);
  fx.runFrames(1);
  EXPECT_TRUE(Input::getMouseButtonUp(0));
  EXPECT_TRUE(Input::touches().size() == 1 && Input::touches()[0].phase == P::Ended);
  EXPECT_FALSE(Input::getMouseButton(5));  // no such button
}

TEST_F(InputTest, TheBackKeyIsDownForOneFrameHeldUntilReleased) {
  // No release call follows: pressKey makes a whole press, down in the first frame and up in the
  // second. The release is read back as KeyCode::Escape.
  Input::pressKey(Input::kBackKey);
  fx.runFrames(1);
  EXPECT_TRUE(Input::backKeyDown());
  EXPECT_TRUE(Input::backKey());
  fx.runFrames(1);
  EXPECT_FALSE(Input::backKeyDown());
  EXPECT_FALSE(Input::backKey());
  EXPECT_TRUE(Input::getKeyUp(KeyCode::Escape));
  // Unlike pressKey, keyDown leaves the key held. After three frames getKey is still true, while
  // getKeyDown has passed.
  Input::keyDown(KeyCode::Return);
  fx.runFrames(3);
  EXPECT_TRUE(Input::getKey(KeyCode::Return));
  EXPECT_FALSE(Input::getKeyDown(KeyCode::Return));
  EXPECT_FALSE(Input::getKey(KeyCode::Space));
}

TEST_F(InputTest, OverUIIsAskedOfTheInstalledQuery) {
  fx.runFrames(1);  // the UI kit installs its own query in the first frame; this one replaces it
  Input::setOverUIQuery([](glm::vec2 p) { return p.x < 100; });
  Input::touchBegin(0, {50, 0});
  Input::touchBegin(1, {150, 0});
  fx.runFrames(1);
  EXPECT_TRUE(Input::isTouchOverUI(0));
  EXPECT_FALSE(Input::isTouchOverUI(1));
  EXPECT_FALSE(Input::isTouchOverUI(2));  // not down
  // This call is given a position directly, so it needs no touch there.
  EXPECT_TRUE(Input::isPointerOverUI({10, 10}));
}

}  // namespace
}  // namespace eng
