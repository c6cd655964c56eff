#pragma once
// The game's pause state, class-level. Nothing in the app pauses through it any more (PauseGame
// has no effect); the battle calls UnPauseGame / ResetPause to undo a pause: the effects channel
// plays on, the waiting overlay closes, and the time scale is 1 again.
#include <string>

#include "platform/engine/Event.h"

namespace arbook {

class Pause {
 public:
  static bool isPaused;

  static void PauseGame(const std::string& message);
  // Closes one waiting request; the time scale goes back to 1 only once no request is open.
  static void UnPauseGame();
  // Time scale 1 at once, then every waiting request closed.
  static void ResetPause();

  // Raised first by UnPauseGame and ResetPause: the audio subsystem (above this library) lets its
  // effects channel play on from here.
  static eng::Event<>& resumed();
};

}  // namespace arbook
