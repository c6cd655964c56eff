/*
 * Adds a coloured frame to a placed picture. Setting a picture also resets the frame's colour,
 * even when Item refuses the picture, so a chosen colour has to be set afterwards.
 */
#include "builder/ItemFrame.h"

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Renderer.h"

namespace arbook {

void ItemFrame::SetItem(std::shared_ptr<const eng::Texture> texture, const std::string& path) {
  Item::SetItem(std::move(texture), path);
  SetColorFrame(defaultFrameColor);
}

// The colour is kept in the field even when there is no frame to paint.
void ItemFrame::SetColorFrame(eng::Color newColor) {
  color = newColor;
  eng::SceneObject* frameObject = frame.get();
  if (!frameObject) return;
  for (eng::Renderer* renderer : frameObject->getComponentsInChildren<eng::Renderer>(true))
    if (auto material = renderer->material()) material->color = newColor;
}

REGISTER_COMPONENT_DERIVED(ItemFrame, Item, field("frame", &ItemFrame::frame),
                           field("color", &ItemFrame::color));

}  // namespace arbook
