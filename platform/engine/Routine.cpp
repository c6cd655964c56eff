/*
 * Runs coroutines and delayed handler calls for the engine. startRoutine takes over the coroutine,
 * runs it to its first wait and keeps its RoutineState in routines_. Awaiting a WaitAwaiter
 * records the wait in that state, and resumeRoutines resumes the leaf once waitIsOver agrees.
 * Nested routines share one state, whose leaf moves inward on await and outward when the inner
 * routine ends. finishRoutine destroys the coroutine but leaves its entry, so compactRoutines must
 * not run during the index loop in resumeRoutines.
 */
#include "platform/engine/Routine.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"

namespace eng {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  if (p.state && p.state->stopped) return std::noop_coroutine();  // failed: no caller resumes
  // The parent continues within the same resume call, so the end of an inner routine costs no
  // frame.
  if (p.parent) {
    if (p.state) p.state->leaf = p.parent;
    return p.parent;
  }
  // Only marked here; the frame is destroyed by finishRoutine after control has returned from
  // resume.
  if (p.state) p.state->done = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  // Rethrowing lets the handlers tell exception types apart. Neither lets the error out, so the
  // coroutine still reaches its final suspend point, where the stopped flag keeps the parent from
  // resuming.
  try {
    throw;
  } catch (const std::exception& e) {
    Log::error(std::string("routine stopped by an error: ") + e.what());
  } catch (...) {
    Log::error("routine stopped by an unknown error");
  }
  // Stops the whole chain: the outermost routine is destroyed by the engine.
  if (state) state->stopped = true;
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  promise_type& child = handle_.promise();
  child.parent = parent;
  // Sharing the state lets a wait deep inside the child suspend the whole chain.
  child.state = parent.promise().state;
  if (child.state) child.state->leaf = handle_;
  return handle_;
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
  RoutineState* s = h.promise().state;
  if (!s) return;
  Engine& e = Engine::current();
  const TimeState& t = e.timeState();
  s->leaf = h;
  s->wait = kind;
  s->predicate = predicate;
  s->suspendedFrame = t.frameCount;
  // At game time 10, waitSeconds(1.5) sets until to 11.5.
  if (kind == WaitKind::GameTime) s->until = t.time + seconds;
  if (kind == WaitKind::RealTime) s->until = t.unscaledTime + seconds;
}

namespace detail {
void startRoutineOn(Component& c, Routine routine) {
  c.startRoutine(std::move(routine));
}
}  // namespace detail

// ---------------------------------------------------------------------------------------------
// The engine's scheduler

RoutineHandle Engine::startRoutine(Routine routine, Component* owner) {
  if (!routine.valid()) return {};
  auto state = std::make_unique<RoutineState>();
  RoutineState& s = *state;
  // release() empties the Routine, so its destructor does not destroy the coroutine that the state
  // now owns.
  s.top = routine.release();
  s.leaf = s.top;
  s.top.promise().state = &s;
  s.owner = owner ? owner->id() : HandleId{};
  s.id = routineTable_.insert(&s);
  s.wait = WaitKind::NextFrame;
  // Stored before the first resume, because the routine may start others and grow the vector. The
  // reference s survives that, since the state itself lives on the heap.
  routines_.push_back(std::move(state));
  resume(s);
  RoutineHandle id = s.id;
  if (s.done || s.stopped) finishRoutine(s);
  return id;
}

void Engine::resume(RoutineState& s) {
  // While this is set, finishRoutine returns early, so a routine that stops itself is not
  // destroyed in the middle of its own execution. The caller of resume finishes it afterwards.
  s.running = true;
  s.wait = WaitKind::None;
  ++resumeDepth_;
  s.leaf.resume();
  --resumeDepth_;
  s.running = false;
}

void Engine::finishRoutine(RoutineState& s) {
  if (s.running || !s.top) return;
  // An inner routine awaited as a temporary is owned by a Routine object in the outer frame, so
  // destroying top destroys it too.
  s.top.destroy();
  s.top = {};
  s.leaf = {};
  s.done = true;
  routineTable_.release(s.id);
}

void Engine::stopRoutine(RoutineHandle handle) {
  RoutineState* s = routineTable_.get(handle);
  if (!s) return;
  s->stopped = true;
  finishRoutine(*s);
}

void Engine::stopRoutinesOf(const Component& owner) {
  for (auto& s : routines_)
    if (s->top && s->owner == owner.id()) {
      s->stopped = true;
      finishRoutine(*s);
    }
}

bool Engine::routineRunning(RoutineHandle handle) const {
  RoutineState* s = routineTable_.get(handle);
  return s && !s->done && !s->stopped;
}

std::size_t Engine::routineCount() const {
  return routineTable_.liveCount();
}

bool Engine::waitIsOver(const RoutineState& s, bool endOfFramePhase, bool fixedStepPhase) const {
  // Absorbs rounding in summed frame times: ten steps of 0.1 add up to slightly less than 1.0 but
  // still end a wait of 1 second.
  constexpr double kEpsilon = 1e-7;
  if (fixedStepPhase) return s.wait == WaitKind::FixedUpdate;
  if (endOfFramePhase) return s.wait == WaitKind::EndOfFrame;
  // A wait begun in frame 7 ends in frame 8 at the earliest, even with zero seconds. The two
  // phases above return before this test.
  if (s.suspendedFrame >= time_.frameCount) return false;
  switch (s.wait) {
    case WaitKind::GameTime:
      return time_.time + kEpsilon >= s.until;
    case WaitKind::RealTime:
      return time_.unscaledTime + kEpsilon >= s.until;
    case WaitKind::NextFrame:
      return true;
    case WaitKind::Until:
      return !s.predicate || s.predicate();
    default:
      return false;
  }
}

void Engine::resumeRoutines(bool endOfFramePhase, bool fixedStepPhase) {
  // Routines started during the loop are appended beyond n and have already run to their first
  // wait, so they are left for a later pass.
  const std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    RoutineState& s = *routines_[i];
    if (!s.top || s.done || s.stopped || s.running) continue;
    if (!s.owner.isNone() && !componentTable_.get(s.owner)) {
      s.stopped = true;
      finishRoutine(s);
      continue;
    }
    bool over;
    try {
      over = waitIsOver(s, endOfFramePhase, fixedStepPhase);
    } catch (const std::exception& e) {
      Log::error(std::string("routine wait condition failed: ") + e.what());
      s.stopped = true;
      over = false;
    }
    if (over) resume(s);
    if (s.done || s.stopped) finishRoutine(s);
  }
}

void Engine::compactRoutines() {
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](const std::unique_ptr<RoutineState>& s) { return !s->top; }),
                  routines_.end());
}

// ---------------------------------------------------------------------------------------------
// Delayed calls

void Engine::invoke(Component& target, std::string_view handler, double delay, double repeat) {
  // A negative delay counts as 0. At time 5, delay 2 and repeat 1 give calls due at 7, 8, 9 and so
  // on; a repeat of 0 or less means one call.
  invokes_.push_back(
      {target.id(), std::string(handler), time_.time + std::max(0.0, delay), repeat});
}

void Engine::cancelInvoke(const Component& target, std::string_view handler) {
  // Entries are only marked, since a handler may cancel while runInvokes is walking the vector by
  // index.
  for (Invoke& i : invokes_)
    if (i.target == target.id() && (handler.empty() || i.handler == handler)) i.cancelled = true;
}

bool Engine::isInvoking(const Component& target, std::string_view handler) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const Invoke& i) {
    return !i.cancelled && i.target == target.id() && (handler.empty() || i.handler == handler);
  });
}

void Engine::runInvokes() {
  const std::size_t n = invokes_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (invokes_[i].cancelled || time_.time + 1e-7 < invokes_[i].due) continue;
    Component* c = componentTable_.get(invokes_[i].target);
    if (!c) {
      invokes_[i].cancelled = true;
      continue;
    }
    // Updated before the call, so a cancelInvoke from inside the handler stays in force. The next
    // due time builds on the old one, not on the current time: after a long frame, missed calls
    // are caught up one per pass.
    if (invokes_[i].repeat > 0)
      invokes_[i].due += invokes_[i].repeat;
    else
      invokes_[i].cancelled = true;
    std::string name = invokes_[i].handler;  // the vector may grow during the call
    // An inactive object misses this call for good; its due time or cancelled mark has already
    // been set.
    if (!c->sceneObject().activeInHierarchy()) continue;
    try {
      if (!Registry::callHandler(*c, name))
        Log::warning("Trying to invoke method " + c->className() + "." + name +
                     " couldn't be called.");
    } catch (const std::exception& e) {
      Log::error(c->className() + "." + name + ": " + e.what());
    }
  }
  invokes_.erase(
      std::remove_if(invokes_.begin(), invokes_.end(), [](const Invoke& i) { return i.cancelled; }),
      invokes_.end());
}

}  // namespace eng
