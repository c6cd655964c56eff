/*
 * Enabling schedules _SetActive by name and disabling cancels it, so an object reused early gets
 * its full delay again.
 */
#include "app/shared/InactiveAfter.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"

namespace arbook {

void InactiveAfter::OnEnable() {
  invoke("_SetActive", inactiveAfter);
}

void InactiveAfter::OnDisable() {
  if (isInvoking("_SetActive")) cancelInvoke("_SetActive");
}

// OnRelease comes first, so the pool is told before the object is destroyed or deactivated.
void InactiveAfter::_SetActive() {
  OnRelease();
  if (destroySceneObject)
    eng::destroy(object());
  else
    sceneObject().setActive(false);
}

REGISTER_COMPONENT_DERIVED(InactiveAfter, PoolObject,
                           field("inactiveAfter", &InactiveAfter::inactiveAfter),
                           field("destroySceneObject", &InactiveAfter::destroySceneObject),
                           handler("_SetActive", &InactiveAfter::_SetActive));

}  // namespace arbook
