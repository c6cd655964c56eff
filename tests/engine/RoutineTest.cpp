/*
 * Checks when coroutines started on a component resume and what ends them. Host holds the
 * coroutines, which note their progress in its fields, and each test starts some, runs a number of
 * frames and looks at those fields. A routine runs at once up to its first wait, and the engine
 * resumes it during later frames. Frames last 1/60 s unless a test sets another length.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "tests/support/EngineFixture.h"

using namespace eng;
using eng::testing::EngineFixture;

namespace {

class Host : public Component {
 public:
  std::vector<std::string> steps;
  std::uint64_t resumedFrame = 0;
  // Negative means not resumed yet, as the game clock starts at 0 in these tests.
  double resumedAt = -1;

  Routine waitGame(double s) {
    co_await waitSeconds(s);
    resumedFrame = Time::frameCount();
    resumedAt = Time::timeAsDouble();
  }
  Routine waitReal(double s) {
    co_await waitRealSeconds(s);
    steps.push_back("real");
  }
  Routine inner() {
    steps.push_back("inner start");
    co_await nextFrame();
    steps.push_back("inner end");
  }
  Routine outer() {
    steps.push_back("outer start");
    // Awaiting another routine starts it immediately and suspends this one until it has finished;
    // both then go on within the same frame.
    co_await inner();
    steps.push_back("outer end");
  }
  Routine frames() {
    steps.push_back("f" + std::to_string(Time::frameCount()));
    co_await nextFrame();
    steps.push_back("f" + std::to_string(Time::frameCount()));
    co_await endOfFrame();
    steps.push_back("eof" + std::to_string(Time::frameCount()));
  }
  Routine failing() {
    // The wait moves the throw into a later frame, so the error surfaces in the engine's update
    // and not in startRoutine.
    co_await nextFrame();
    throw std::runtime_error("bad step");
  }
  // Has no end of its own: it runs until it is stopped or its object is deactivated or destroyed.
  Routine forever() {
    while (true) {
      co_await nextFrame();
      steps.push_back("tick");
    }
  }
};

}  // namespace

REGISTER_PROGRAM_COMPONENT(Host)

TEST(Routines, GameTimeWaitResumesOnFirstFrameAtOrAfterIt) {
  EngineFixture f;
  Host& h = f.add<Host>("Host");
  h.startRoutine(h.waitGame(1.5));
  f.runFrames(89);
  EXPECT_LT(h.resumedAt, 0);
  f.runFrames(1);  // frame 90 at 1/60 s is 1.5 s
  EXPECT_EQ(h.resumedFrame, 90u);
  EXPECT_NEAR(h.resumedAt, 1.5, 1e-9);
}

TEST(Routines, OddFrameLengthsResumeOnTheFrameThatCrossesTheWait) {
  EngineFixture f;
  f.setFrameSeconds(0.3);
  Host& h = f.add<Host>("Host");
  h.startRoutine(h.waitGame(1.0));
  // Three frames reach 0.9 s and the fourth 1.2 s, so the wait of 1.0 s ends late, on frame 4.
  f.runFrames(4);
  EXPECT_EQ(h.resumedFrame, 4u);
  EXPECT_NEAR(h.resumedAt, 1.2, 1e-9);
}

TEST(Routines, TimeScaleZeroHoldsGameWaitsButNotRealOnes) {
  EngineFixture f;
  Host& h = f.add<Host>("Host");
  h.startRoutine(h.waitGame(0.5));
  h.startRoutine(h.waitReal(0.5));
  Time::setTimeScale(0);
  // 120 frames are 2 s of real time, well over the 0.5 s wait, while the game clock does not move.
  f.runFrames(120);
  EXPECT_LT(h.resumedAt, 0);
  EXPECT_EQ(h.steps, std::vector<std::string>({"real"}));
  Time::setTimeScale(1);
  f.runFrames(30);
  // The small tolerance allows for rounding when 30 steps of 1/60 s are added up.
  EXPECT_GE(h.resumedAt, 0.5 - 1e-9);
}

TEST(Routines, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
  EngineFixture f;
  Host& h = f.add<Host>("Host");
  h.startRoutine(h.outer());
  EXPECT_EQ(h.steps, std::vector<std::string>({"outer start", "inner start"}));
  f.runFrames(1);
  EXPECT_EQ(h.steps,
            std::vector<std::string>({"outer start", "inner start", "inner end", "outer end"}));
}

TEST(Routines, NextFrameAndEndOfFrame) {
  EngineFixture f;
  Host& h = f.add<Host>("Host");
  f.runFrames(2);
  h.startRoutine(h.frames());
  f.runFrames(1);
  // The first step runs inside startRoutine, when the count is still 2. The next frame resumes the
  // routine twice: once in its normal course and once at its end.
  EXPECT_EQ(h.steps, std::vector<std::string>({"f2", "f3", "eof3"}));
}

TEST(Routines, StopDeactivationAndDestructionEndRoutines) {
  EngineFixture f;
  Host& h = f.add<Host>("Host");
  RoutineHandle r = h.startRoutine(h.forever());
  f.runFrames(2);
  // Two frames give two ticks; starting the routine only takes it to its first wait.
  EXPECT_EQ(h.steps.size(), 2u);
  h.stopRoutine(r);
  EXPECT_FALSE(f.engine().routineRunning(r));
  f.runFrames(2);
  EXPECT_EQ(h.steps.size(), 2u);

  h.startRoutine(h.forever());
  // Deactivating the object ends the routine started just above, so the count of steps stays at 2.
  h.sceneObject().setActive(false);
  f.runFrames(2);
  EXPECT_EQ(h.steps.size(), 2u);
  h.sceneObject().setActive(true);
  EXPECT_FALSE(h.startRoutine(h.forever()).isNone());
  f.engine().destroy(h.object());
  // The object goes at the end of the first of these frames, and its routine with it.
  f.runFrames(3);
  EXPECT_EQ(f.engine().routineCount(), 0u);
}

TEST(Routines, WaitUntilAndErrors) {
  EngineFixture f;
  Host& h = f.add<Host>("Host");
  bool ready = false;
  int resumed = 0;
  // The captures live in the lambda object, not in the coroutine, so the lambda must be kept in a
  // variable that outlives the routine. Calling a temporary lambda would leave the references
  // dangling after the first wait.
  auto routine = [&]() -> Routine {
    co_await waitUntil([&] { return ready; });
    ++resumed;
  };
  h.startRoutine(routine());
  f.runFrames(5);
  EXPECT_EQ(resumed, 0);
  ready = true;
  f.runFrames(1);
  EXPECT_EQ(resumed, 1);
  h.startRoutine(h.failing());
  f.runFrames(2);
  EXPECT_TRUE(f.logged("routine stopped by an error: bad step"));
  // Both the finished routine and the failed one have been removed from the engine's list.
  EXPECT_EQ(f.engine().routineCount(), 0u);
}
