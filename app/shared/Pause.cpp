#include "app/shared/Pause.h"

#include "app/shared/WaitingRoutine.h"
#include "audio/AudioLogic.h"
#include "platform/engine/Time.h"

namespace arbook {

bool Pause::isPaused = false;

void Pause::PauseGame(const std::string&) {}

void Pause::UnPauseGame() {
  AudioLogic::UnPauseChannel(Channel::Fx);
  WaitingRoutine::StopWaiting();
  if (!WaitingRoutine::isWaiting()) eng::Time::setTimeScale(1);
  isPaused = false;
}

void Pause::ResetPause() {
  AudioLogic::UnPauseChannel(Channel::Fx);
  eng::Time::setTimeScale(1);
  isPaused = false;
  while (WaitingRoutine::isWaiting()) WaitingRoutine::StopWaiting();
}

}  // namespace arbook
