/*
 * Turns a drop into an object in the scene: the last interface hit gives the point and normal, and
 * the new object's Item takes over this entry's picture and path. Without a drop surface or a
 * prefab the base class handles the release.
 */
#include "builder/DragAndDropItem.h"

#include <glm/gtc/quaternion.hpp>

#include "builder/Item.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UITexture.h"

namespace arbook {

void DragAndDropItem::OnDragDropRelease(eng::ObjectRef surface) {
  eng::SceneObject* over = surface.get();
  auto* dropSurface = over ? over->getComponent<ui::UIDragDropSurface>() : nullptr;
  if (!dropSurface || !prefab) {
    UIDragDropItem::OnDragDropRelease(surface);
    return;
  }
  const ui::UIHit& hit = ui::UICamera::lastHit();
  glm::quat rotation = over->transform().rotation();
  // Looking along the normal aims the z axis at it; the quarter turn about x then brings the
  // object's y axis onto the normal.
  if (dropSurface->rotatePlacedObject)
    rotation = glm::quatLookAtLH(glm::normalize(hit.normal), glm::vec3(0, 1, 0)) *
               glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
  eng::SceneObject* placed = eng::engine().instantiate(*prefab, hit.point, rotation).get();
  if (placed)
    if (auto* item = placed->getComponent<Item>()) {
      auto* picture = getComponentInChildren<ui::UITexture>(true);
      item->SetItem(picture ? picture->mainTexture() : nullptr, texturePath);
    }
  // The entry goes even when the placed object has no Item to take the picture.
  eng::destroy(object());
}

REGISTER_COMPONENT_DERIVED(DragAndDropItem, UIDragDropItem,
                           field("prefab", &DragAndDropItem::prefab),
                           field("width", &DragAndDropItem::width),
                           field("height", &DragAndDropItem::height),
                           field("texturePath", &DragAndDropItem::texturePath));

}  // namespace arbook
