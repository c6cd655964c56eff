#include "app/BackKeyGuard.h"

#include "platform/input/Input.h"

namespace arbook {

bool BackKeyGuard::pass(eng::Component& owner, bool& isRunning) {
  if (!eng::Input::backKey() || isRunning) return false;
  // A guard left from before a button press must not cut the new one short.
  owner.stopRoutine(routine_);
  routine_ = owner.startRoutine(hold(isRunning));
  return true;
}

void BackKeyGuard::lift(eng::Component& owner, bool& isRunning) {
  owner.stopRoutine(routine_);
  isRunning = false;
}

eng::Routine BackKeyGuard::hold(bool& isRunning) {
  isRunning = true;
  // Real time: a paused game must not keep the guard up for ever.
  co_await eng::waitRealSeconds(seconds_);
  isRunning = false;
}

}  // namespace arbook
