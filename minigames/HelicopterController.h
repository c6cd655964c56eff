#pragma once
// The helicopter's flight: the drone's, except that its take-off button only starts it (with a
// push up and forward), its rotors always turn, and on reaching its base it stops by itself,
// plays its landing sound and has the game show the record.
#include "minigames/DroneController.h"
#include "platform/ui/Tween.h"

namespace arbook {

class HelicopterController : public DroneController {
 public:
  eng::Ref<eng::AudioSource> landSound;
  eng::Ref<ui::Tween> closeButton;

  void ToggleEngine() override;
  void StopEngine() override;

 protected:
  bool landingUnderWay() const override { return isReturning; }
  bool endsWithLanding() const override { return false; }
  void land() override;
  void returnStep() override;
  bool rotorsSpinWithoutEngine() const override { return true; }
};

}  // namespace arbook
