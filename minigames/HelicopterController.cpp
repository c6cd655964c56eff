/*
 * Replaces the steps of the drone's flight that differ for a helicopter: starting, stopping,
 * landing and the way home. Both land and returnStep end the flight through StopEngine.
 */
#include "minigames/HelicopterController.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"

namespace arbook {

void HelicopterController::ToggleEngine() {
  showEngineButtons(true);
  StartEngine();
  if (droneSound) droneSound->play();
  ControlAltitude(transform(), 3);
  ControlMovement(transform(), glm::vec3(1, 0, 1));
  if (closeButton) closeButton->playReverse();
}

// Once this returns, landingUnderWay reports false, because it reads isReturning.
void HelicopterController::StopEngine() {
  DroneController::StopEngine();
  isReturning = false;
}

void HelicopterController::land() {
  StopEngine();
  if (droneSound) droneSound->stop();
  if (landSound) landSound->play();
  // Without an object named gameController the landing still stops the engine and plays its sound;
  // just the message is left out.
  if (eng::ObjectRef game = eng::find("gameController")) game->sendMessage("ShowRecord");
}

void HelicopterController::returnStep() {
  if (transform().position().x == basement->transform().position().x) {
    StopEngine();
    return;
  }
  interpolateHome();
}

REGISTER_COMPONENT_DERIVED(HelicopterController, DroneController,
                           field("landSound", &HelicopterController::landSound),
                           field("closeButton", &HelicopterController::closeButton))

}  // namespace arbook
