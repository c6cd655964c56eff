#include "minigames/TapControllerBox.h"

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"

namespace arbook {

void TapControllerBox::collectColliders() {
  if (!boxColliders.empty()) return;
  for (eng::BoxCollider* c : sceneObject().getComponentsInChildren<eng::BoxCollider>(true))
    boxColliders.emplace_back(c);
}

void TapControllerBox::setCollidersEnabled(bool enabled) {
  for (const auto& c : boxColliders)
    if (c) c->setEnabled(enabled);
}

// In scene data the box variant's colliders are its "mainCollider" too.
REGISTER_COMPONENT_DERIVED(TapControllerBox, TapController,
                           field("mainCollider", &TapControllerBox::boxColliders))

}  // namespace arbook
