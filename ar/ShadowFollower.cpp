/*
 * Copies the drone's x and z each frame but keeps its own fixed height, so a climbing drone does
 * not lift it; without a drone it stays put.
 */
#include "ar/ShadowFollower.h"

#include "platform/engine/Registry.h"

namespace arbook {

void ShadowFollower::Update() {
  eng::SceneObject* drone = droneController.get();
  if (!drone) return;
  const glm::vec3 above = drone->transform().position();
  transform().setPosition(glm::vec3(above.x, 0.004f, above.z));
}

REGISTER_COMPONENT(ShadowFollower, field("droneController", &ShadowFollower::droneController));

}  // namespace arbook
