/*
 * Looks the atlas and the sprite name up afresh on every call and keeps no pointer to either, so a
 * changed atlas or name needs no notice.
 */
#include "platform/ui/UISprite.h"

#include "platform/engine/Registry.h"

namespace arbook::ui {

const SpriteAtlas* UISprite::atlasData() const {
  UIAtlas* a = atlas.get();
  return a ? a->resolved() : nullptr;
}

const AtlasSprite* UISprite::sprite() const {
  const SpriteAtlas* data = atlasData();
  return data ? data->find(spriteName) : nullptr;
}

// Fetches the atlas data itself because it needs the pixel size as well as the sprite: 64 x 32 at
// a pixel size of 0.5 gives 32 x 16.
glm::vec2 UISprite::naturalSize() const {
  const SpriteAtlas* data = atlasData();
  const AtlasSprite* s = data ? data->find(spriteName) : nullptr;
  if (!s) return UIWidget::naturalSize();
  return glm::vec2(static_cast<float>(s->width), static_cast<float>(s->height)) * data->pixelSize;
}

REGISTER_COMPONENT_DERIVED(UISprite, UIWidget, field("atlas", &UISprite::atlas),
                           field("spriteName", &UISprite::spriteName),
                           field("type", &UISprite::type),
                           field("fillDirection", &UISprite::fillDirection),
                           field("fillAmount", &UISprite::fillAmount),
                           field("invert", &UISprite::invert))

}  // namespace arbook::ui
