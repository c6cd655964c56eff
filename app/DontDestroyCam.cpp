/*
 * Marks the whole scene object, not just this component, to survive scene loads.
 */
#include "app/DontDestroyCam.h"

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"

namespace arbook {

void DontDestroyCam::Awake() {
  sceneObject().dontDestroyOnLoad();
}

REGISTER_COMPONENT(DontDestroyCam);

}  // namespace arbook
