/*
 * Polls the screen orientation and applies the matching angle through a short routine, with
 * isRotated as the gate between them. In other orientations the object keeps its last angle.
 */
#include "ar/forceRotation.h"

#include "platform/engine/Device.h"
#include "platform/engine/Registry.h"

namespace arbook {

void forceRotation::Update() {
  if (isRotated) return;
  const eng::ScreenOrientation orientation = eng::Screen::orientation();
  if (orientation == eng::ScreenOrientation::LandscapeLeft)
    startRoutine(rotate(0.0f));
  else if (orientation == eng::ScreenOrientation::LandscapeRight)
    startRoutine(rotate(180.0f));
}

eng::Routine forceRotation::rotate(float degrees) {
  // Set before the wait, so Update starts no second routine during the half second.
  isRotated = true;
  transform().setLocalEulerAngles(glm::vec3(0.0f, 0.0f, degrees));
  co_await eng::waitSeconds(0.5);
  isRotated = false;
}

REGISTER_COMPONENT(forceRotation, field("isRotated", &forceRotation::isRotated));

}  // namespace arbook
