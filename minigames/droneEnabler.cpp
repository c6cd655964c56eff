/*
 * Shows the drone model whose number was stored earlier. Awake reads the number and Start applies
 * it through the free function, which other code can call with its own models and collider.
 */
#include "minigames/droneEnabler.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/StoredSettings.h"

namespace arbook {

std::vector<eng::ObjectRef> showChosenDrone(const std::vector<eng::ObjectRef>& models, int chosen,
                                            eng::BoxCollider* collider) {
  // A number outside the list matches no model, so all of them are hidden.
  for (std::size_t i = 0; i < models.size(); ++i)
    if (models[i]) models[i]->setActive(static_cast<int>(i) == chosen);
  if (collider && chosen >= 0 && chosen <= 2) collider->size = kCraftColliderSize;
  // The search comes after the models are switched, so that it reflects the new choice.
  return eng::findAllWithTag("helix");
}

void droneEnabler::Awake() {
  // The stored number replaces whatever `activateDrone` held in the scene data.
  activateDrone = eng::Settings::getInt(kDroneKey);
  if (!droneCollider) droneCollider = getComponent<eng::BoxCollider>();
}

void droneEnabler::Start() {
  helix = showChosenDrone(drone, activateDrone, droneCollider.get());
}

REGISTER_COMPONENT(droneEnabler, field("drone", &droneEnabler::drone),
                   field("activateDrone", &droneEnabler::activateDrone),
                   field("droneCollider", &droneEnabler::droneCollider),
                   field("helix", &droneEnabler::helix))

}  // namespace arbook
