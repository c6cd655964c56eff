/*
 * Polls for a touch on the creature each frame and answers it with a timed routine. The colliders
 * are reached through two virtual methods, so a derived class can bring its own kind and keep the
 * reaction.
 */
#include "minigames/TapController.h"

#include "audio/AudioLogic.h"
#include "minigames/CreatureTouch.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"

namespace arbook {

void TapController::Awake() {
  if (!tapAnimator) tapAnimator = getComponentInChildren<eng::Animator>(true);
  collectColliders();
}

void TapController::collectColliders() {
  // A list filled in the scene data wins; the search runs only when it is empty.
  if (!mainCollider.empty()) return;
  for (eng::SphereCollider* c : sceneObject().getComponentsInChildren<eng::SphereCollider>(true))
    mainCollider.emplace_back(c);
}

void TapController::setCollidersEnabled(bool enabled) {
  for (const auto& c : mainCollider)
    if (c) c->setEnabled(enabled);
}

void TapController::Update() {
  if (creatureTouchBegan()) startRoutine(react());
}

eng::Routine TapController::react() {
  if (tapAnimator) tapAnimator->setBool("isTouched", true);
  setCollidersEnabled(false);
  AudioLogic::Play("Action", 0.2f, false);
  // The routine gives control back here and resumes after `pauseTime`, when the two changes above
  // are undone.
  co_await eng::waitSeconds(pauseTime);
  if (tapAnimator) tapAnimator->setBool("isTouched", false);
  setCollidersEnabled(true);
}

REGISTER_COMPONENT(TapController, field("tapAnimator", &TapController::tapAnimator),
                   field("mainCollider", &TapController::mainCollider),
                   field("pauseTime", &TapController::pauseTime))

}  // namespace arbook
