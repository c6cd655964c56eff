#pragma once
// Routines: step-wise work written as C++20 coroutines. A component starts one with startRoutine();
// it runs at once up to its first wait, then resumes in the frame's routine phase once the wait is
// over (or at the end of the frame for endOfFrame()). Waits:
//   co_await waitSeconds(t)       game time (scaled; time scale 0 holds it)
//   co_await waitRealSeconds(t)   real time
//   co_await nextFrame()          the next frame
//   co_await endOfFrame()         the end of this frame, after rendering
//   co_await waitUntil(pred)      the first routine phase in which pred() holds
//   co_await waitForFixedUpdate() the next physics step
//   co_await otherRoutine()       runs the inner routine to its end
// Every wait resumes on a later frame than the one it began in, except endOfFrame().
#include <coroutine>
#include <exception>
#include <functional>

#include "platform/engine/Handle.h"

namespace eng {

struct RoutineState;
using RoutineHandle = HandleId;

class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<promise_type> parent;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      destroy();
      handle_ = other.handle_;
      other.handle_ = {};
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { destroy(); }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

  // Awaiting a routine runs it inside the awaiting one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

 private:
  void destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

enum class WaitKind { None, GameTime, RealTime, NextFrame, EndOfFrame, Until, FixedUpdate };

struct RoutineState {
  Routine::Handle top;
  Routine::Handle leaf;  // the innermost routine currently suspended
  WaitKind wait = WaitKind::None;
  double until = 0;
  std::uint64_t suspendedFrame = 0;
  std::uint64_t suspendedFixedStep = 0;
  std::function<bool()> predicate;
  HandleId owner;  // component that owns it (none for engine routines)
  HandleId id;
  bool done = false;
  bool stopped = false;
  bool running = false;
};

// Wait descriptions, used as `co_await waitSeconds(1.5f)`.
struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0;
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

inline WaitAwaiter waitSeconds(double seconds) {
  return {WaitKind::GameTime, seconds, {}};
}
inline WaitAwaiter waitRealSeconds(double seconds) {
  return {WaitKind::RealTime, seconds, {}};
}
inline WaitAwaiter nextFrame() {
  return {WaitKind::NextFrame, 0, {}};
}
inline WaitAwaiter endOfFrame() {
  return {WaitKind::EndOfFrame, 0, {}};
}
inline WaitAwaiter waitForFixedUpdate() {
  return {WaitKind::FixedUpdate, 0, {}};
}
inline WaitAwaiter waitUntil(std::function<bool()> predicate) {
  return {WaitKind::Until, 0, std::move(predicate)};
}
inline WaitAwaiter waitWhile(std::function<bool()> predicate) {
  return {WaitKind::Until, 0, [p = std::move(predicate)] { return !p(); }};
}

}  // namespace eng
