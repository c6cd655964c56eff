#pragma once
// Game time (scaled), real time (unscaled), frame delta and the fixed physics step. Values are read
// through the static facade from anywhere on the main thread; the engine advances them once a
// frame.
#include <cstdint>

namespace eng {

// Where a frame's real duration comes from: the wall clock for people, a fixed step for tests.
class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds of real time since the previous call (the first call gives the first frame's length).
  virtual double nextFrameSeconds() = 0;
};

class SimulatedClock : public Clock {
 public:
  explicit SimulatedClock(double frameSeconds = 1.0 / 60.0) : frameSeconds_(frameSeconds) {}
  double nextFrameSeconds() override { return frameSeconds_; }
  void setFrameSeconds(double seconds) { frameSeconds_ = seconds; }
  double frameSeconds() const { return frameSeconds_; }

 private:
  double frameSeconds_;
};

class SteadyClock : public Clock {
 public:
  SteadyClock();
  double nextFrameSeconds() override;

 private:
  std::int64_t last_;
};

struct TimeState {
  double time = 0;          // game time, advances by delta * timeScale
  double unscaledTime = 0;  // real time since start
  double deltaTime = 0;     // game delta of this frame
  double unscaledDeltaTime = 0;
  double timeScale = 1;
  double fixedDeltaTime = 0.02;
  double fixedTime = 0;
  double maximumDeltaTime = 1.0 / 3.0;
  double physicsAccumulator = 0;
  std::uint64_t frameCount = 0;
  int targetFrameRate = 60;
  bool inFixedStep = false;
};

// Static facade over the running engine's time.
struct Time {
  static float time();
  static double timeAsDouble();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static void setFixedDeltaTime(float seconds);
  static float timeScale();
  static void setTimeScale(float scale);
  static std::uint64_t frameCount();
  static int targetFrameRate();
  static void setTargetFrameRate(int fps);
};

}  // namespace eng
