/*
 * Runs the cube game's countdown. The time and the finished flag are static, so every Timer shares
 * them, and Spawner's flag decides when the time starts to run.
 */
#include "minigames/Timer.h"

#include <cstdio>

#include "minigames/Spawner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace arbook {

void Timer::Awake() {
  time = kGameSeconds;
  if (gameOver) gameOver->setActive(false);
}

void Timer::Update() {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(time));
  for (const auto& label : timeLabels)
    if (label) label->setText(text);
  // The labels were written above, so they show the time before this frame's step.
  if (Spawner::startTimer && !timeFinished) time -= eng::Time::deltaTime();
  if (time <= 0) {
    timeFinished = true;
    time = 0;
    // This repeats each frame while the time stays at 0, so a cube found later goes too.
    if (eng::ObjectRef cube = eng::find(kCubeName)) eng::destroy(cube);
    if (gameOver) gameOver->setActive(true);
  } else if (gameOver) {
    gameOver->setActive(false);
  }
}

void Timer::BackPressed() {
  time = kGameSeconds;
  if (gameOver) gameOver->setActive(false);
}

REGISTER_COMPONENT(Timer, field("timeLabels", &Timer::timeLabels),
                   field("gameOver", &Timer::gameOver), handler("BackPressed", &Timer::BackPressed))

}  // namespace arbook
