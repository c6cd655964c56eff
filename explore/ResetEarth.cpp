/*
 * Stops the globe's spinner, or sets the globe upright and hands it back to the spinner after a
 * pause.
 */
#include "explore/ResetEarth.h"

#include "explore/DraggableObjectSpinner.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"

namespace arbook {

void ResetEarth::DisableCollider() {
  if (auto* spinner = getComponent<DraggableObjectSpinner>()) {
    spinner->friction = 0;
    spinner->setEnabled(false);
  }
}

void ResetEarth::OnResetEarth() {
  // The quaternion takes w first, so this is no rotation relative to the parent.
  transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  startRoutine(enableSpinnerLater());
}

eng::Routine ResetEarth::enableSpinnerLater() {
  co_await eng::waitSeconds(1.0);
  if (auto* spinner = getComponent<DraggableObjectSpinner>()) {
    // DisableCollider() changes both the enabled state and the friction, so both are restored.
    spinner->setEnabled(true);
    spinner->friction = kFriction;
  }
}

REGISTER_COMPONENT(ResetEarth, handler("DisableCollider", &ResetEarth::DisableCollider),
                   handler("OnResetEarth", &ResetEarth::OnResetEarth))

}  // namespace arbook
