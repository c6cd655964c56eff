#pragma once
// The settings panel of the LAN match: the creature scenes' panel (gear bar, home, reset,
// snapshot and share page) without help or country, whose leave button asks first and then makes
// this device's player lose through the game controller's "AbortMatch" (also when the app quits).
#include "app/SettingsController.h"

namespace arbook {

class SettingsControllerBattle : public SettingsController {
 public:
  static constexpr float kLeaveDelay = 1.0f;

  void Awake() override;
  void Start() override {}

  // Leaving the match: an alert with the localized "yes" and "no".
  void StopGame();
  void OnAlertButtonClicked(const std::string& buttonTitle) override;

 private:
  eng::Routine leaving();
};

}  // namespace arbook
