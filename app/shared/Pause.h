#pragma once
// The game's pause state, class-level. Nothing in the app pauses through it any more (PauseGame
// has no effect); the battle calls UnPauseGame / ResetPause to undo a pause: the effects channel
// plays on, the waiting overlay closes, and the time scale is 1 again.
#include <string>

namespace arbook {

class Pause {
 public:
  static bool isPaused;

  static void PauseGame(const std::string& message);
  // Closes one waiting request; the time scale goes back to 1 only once no request is open.
  static void UnPauseGame();
  // Time scale 1 at once, then every waiting request closed.
  static void ResetPause();
};

}  // namespace arbook
