/*
 * Switches the object's renderer off on Awake when the active scene is galleryVisitScene; in other
 * scenes, or without a renderer, nothing changes, and selection is inherited from SelectItem.
 */
#include "builder/SelectItemWallCollider.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/render/Renderer.h"

namespace arbook {

void SelectItemWallCollider::Awake() {
  if (eng::engine().activeSceneName() != galleryVisitScene) return;
  if (auto* renderer = getComponent<eng::Renderer>()) renderer->setEnabled(false);
}

REGISTER_COMPONENT_DERIVED(SelectItemWallCollider, SelectItem,
                           field("galleryVisitScene", &SelectItemWallCollider::galleryVisitScene));

}  // namespace arbook
