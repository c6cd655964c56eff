/*
 * Sets the mark in Start rather than Awake and makes no duplicate check.
 */
#include "app/NoDestroy.h"

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"

namespace arbook {

void NoDestroy::Start() {
  sceneObject().dontDestroyOnLoad();
}

REGISTER_COMPONENT(NoDestroy);

}  // namespace arbook
