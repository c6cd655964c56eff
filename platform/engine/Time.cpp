/*
 * Measures real frame lengths with a monotonic clock and exposes the current engine's TimeState
 * through static accessors. The state is kept in double and mostly narrowed to float on the way
 * out; nothing here advances it.
 */
#include "platform/engine/Time.h"

#include <algorithm>
#include <chrono>

#include "platform/engine/Engine.h"

namespace eng {
namespace {
std::int64_t nowNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
TimeState& ts() {
  return Engine::current().timeState();
}
}  // namespace

SteadyClock::SteadyClock() : last_(nowNanos()) {}

double SteadyClock::nextFrameSeconds() {
  std::int64_t now = nowNanos();
  double seconds = static_cast<double>(now - last_) * 1e-9;
  last_ = now;
  return seconds;
}

float Time::time() {
  return static_cast<float>(ts().time);
}
// At 100000 s a float steps by 1/128 s, about half a frame at 60 fps; the double still resolves
// such differences.
double Time::timeAsDouble() {
  return ts().time;
}
float Time::unscaledTime() {
  return static_cast<float>(ts().unscaledTime);
}
float Time::realtimeSinceStartup() {
  return static_cast<float>(ts().unscaledTime);
}
// Inside a fixed step this is the step length, so the same motion code works in both kinds of
// update.
float Time::deltaTime() {
  return static_cast<float>(ts().inFixedStep ? ts().fixedDeltaTime : ts().deltaTime);
}
float Time::unscaledDeltaTime() {
  return static_cast<float>(ts().unscaledDeltaTime);
}
float Time::fixedDeltaTime() {
  return static_cast<float>(ts().fixedDeltaTime);
}
// The floor of 0.0001 s keeps the step above zero.
void Time::setFixedDeltaTime(float seconds) {
  ts().fixedDeltaTime = std::max(1e-4f, seconds);
}
float Time::timeScale() {
  return static_cast<float>(ts().timeScale);
}
void Time::setTimeScale(float scale) {
  ts().timeScale = std::max(0.0f, scale);
}
std::uint64_t Time::frameCount() {
  return ts().frameCount;
}
int Time::targetFrameRate() {
  return ts().targetFrameRate;
}
void Time::setTargetFrameRate(int fps) {
  ts().targetFrameRate = fps;
}

}  // namespace eng
