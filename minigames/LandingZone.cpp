/*
 * Copies the craft's x and z to its own object every frame, keeping the height read in Start.
 */
#include "minigames/LandingZone.h"

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"

namespace arbook {

void LandingZone::Awake() {
  if (!drone) drone = sceneObject().parentObject();
}

void LandingZone::Start() {
  groundY = transform().position().y;
}

void LandingZone::Update() {
  if (!drone) return;
  glm::vec3 craft = drone->transform().position();
  // The world position is set, so a mark parented to the craft does not rise with it.
  transform().setPosition(glm::vec3(craft.x, groundY, craft.z));
}

REGISTER_COMPONENT(LandingZone, field("drone", &LandingZone::drone),
                   field("groundY", &LandingZone::groundY))

}  // namespace arbook
