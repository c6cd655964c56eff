#pragma once
// The back key's guard against a second alert: while the key is held, a confirmation alert may be
// shown once per guard period; a press of one of the alert's buttons lifts the guard at once.
// `isRunning` is the owner's public flag.
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace arbook {

class BackKeyGuard {
 public:
  explicit BackKeyGuard(float seconds) : seconds_(seconds) {}

  // True when the back key is held and the guard is down; the guard then goes up for its period.
  bool pass(eng::Component& owner, bool& isRunning);
  void lift(eng::Component& owner, bool& isRunning);

 private:
  eng::Routine hold(bool& isRunning);

  float seconds_;
  eng::RoutineHandle routine_;
};

}  // namespace arbook
