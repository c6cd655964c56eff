/*
 * Spawns the stored character at this object's pose when the scene starts, then replaces the sight
 * settings that came with its template. A missing template, character, brain or sight ends the
 * setup at that point without an error of its own.
 */
#include "battle/SinglePlayerController.h"

#include "battle/Character.h"
#include "battle/CharacterBrain.h"
#include "battle/OrbUtility.h"
#include "battle/SightSense.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace arbook {

using OrbUtilities::OrbUtility;

void SinglePlayerController::Start() {
  // Without a stored choice the default character stands in.
  const std::optional<Parameters> chosen = OrbUtility::GetCharacterParameterFromPP();
  // An empty name asks for the default template, and the lookup itself deals with a missing one,
  // so returning is enough below.
  auto source = OrbUtility::LoadTemplateFromResources(chosen ? chosen->characterName : "");
  if (!source) return;
  spawned_ = eng::engine().instantiate(*source, transform().position(), transform().rotation());
  Character* character = spawned();
  if (!character) return;
  if (AbstractBrain* mind = character->brain.get())
    if (SightSense* sight = mind->sight.get()) {
      sight->sightLayer = cameraMaskLayer;
      sight->fieldOfViewAngle = kFieldOfView;
      // Without this, IsInSight turns down trigger colliders whatever their layer.
      sight->alsoTrigger = true;
      if (eng::SphereCollider* range = sight->viewRangeCollider.get()) range->radius = kViewRange;
    }
}

// Null before Start has made the instance, and also when the instance has no Character on it.
Character* SinglePlayerController::spawned() const {
  return spawned_ ? spawned_->getComponent<Character>() : nullptr;
}

REGISTER_COMPONENT(SinglePlayerController,
                   field("cameraMaskLayer", &SinglePlayerController::cameraMaskLayer),
                   field("isFirstRun", &SinglePlayerController::isFirstRun),
                   handler("OnTrackingFound", &SinglePlayerController::OnTrackingFound),
                   handler("OnTrackingLost", &SinglePlayerController::OnTrackingLost),
                   handler("AbortMatch", &SinglePlayerController::AbortMatch))

}  // namespace arbook
