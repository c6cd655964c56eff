/*
 * Handles a hit on a target: shows the effect, destroys the target and sends "CreateTarget" to the
 * game controller.
 */
#include "minigames/destroyTarget.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"

namespace arbook {

void destroyTarget::Start() {
  if (!drone) drone = eng::find("Drone");
  if (!gameController) gameController = eng::find("gameController");
}

void destroyTarget::OnTriggerEnter(eng::Collider& other) {
  eng::SceneObject& hit = other.sceneObject();
  // A target already marked destroyed is passed over, so a second contact neither logs nor asks
  // for another target.
  if (!hit.compareTag("target") || hit.destroyed()) return;
  if (hit.transform().childCount() > 0) {
    eng::SceneObject& effect = hit.transform().child(0).sceneObject();
    effect.setActive(true);
    // The effect, the target's first child, must move to the drone before the target is destroyed,
    // or it would go with it.
    if (drone) effect.transform().setParent(&drone->transform());
  }
  eng::Log::info("Target hit: " + hit.name());
  eng::destroy(hit.ref());
  if (gameController) gameController->sendMessage("CreateTarget");
}

REGISTER_COMPONENT(destroyTarget, field("drone", &destroyTarget::drone),
                   field("gameController", &destroyTarget::gameController))

}  // namespace arbook
