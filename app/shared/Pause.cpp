/*
 * Undoes a pause by raising the resumed event, closing waiting requests and setting the time scale
 * to 1.
 */
#include "app/shared/Pause.h"

#include "app/shared/WaitingRoutine.h"
#include "platform/engine/Time.h"

namespace arbook {

bool Pause::isPaused = false;

eng::Event<>& Pause::resumed() {
  static eng::Event<> event;
  return event;
}

void Pause::PauseGame(const std::string&) {}

void Pause::UnPauseGame() {
  resumed().raise();
  WaitingRoutine::StopWaiting();
  // With two requests open while the overlay waits, the first call leaves the scale alone.
  if (!WaitingRoutine::isWaiting()) eng::Time::setTimeScale(1);
  isPaused = false;
}

void Pause::ResetPause() {
  resumed().raise();
  eng::Time::setTimeScale(1);
  isPaused = false;
  while (WaitingRoutine::isWaiting()) WaitingRoutine::StopWaiting();
}

}  // namespace arbook
