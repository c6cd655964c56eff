/*
 * Plays a sound on a timed schedule while a collider is in the trigger; the routine's handle ties
 * entering and leaving together.
 */
#include "minigames/handController.h"

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"

namespace arbook {

void handController::Awake() {
  if (!currentAudio) currentAudio = getComponent<eng::AudioSource>();
}

void handController::OnTriggerEnter(eng::Collider&) {
  // A new entry cancels the running schedule, so the count starts over and two never overlap.
  stopRoutine(running_);
  running_ = startRoutine(playThreeTimes());
}

void handController::OnTriggerExit(eng::Collider&) {
  stopRoutine(running_);
}

eng::Routine handController::playThreeTimes() {
  // The pauses add up: 1, 2 and 3 seconds would play the sound at 1, 3 and 6 seconds after entry.
  for (float pause : {pauseOne, pauseTwo, pauseThree}) {
    co_await eng::waitSeconds(pause);
    if (currentAudio) currentAudio->play();
  }
}

REGISTER_COMPONENT(handController, field("pauseOne", &handController::pauseOne),
                   field("pauseTwo", &handController::pauseTwo),
                   field("pauseThree", &handController::pauseThree),
                   field("currentAudio", &handController::currentAudio))

}  // namespace arbook
