/*
 * Changes only the sprite's name; the English name is set without checking that the atlas has it.
 */
#include "app/shared/LocalizedSprite.h"

#include "platform/engine/Device.h"

namespace arbook {

void localizeSprite(ui::UISprite* sprite, const ui::UIAtlas* atlas, const std::string& prefix) {
  if (!sprite) return;
  const std::string own = prefix + eng::Device::language();
  sprite->spriteName = atlas && atlas->hasSprite(own) ? own : prefix + "English";
}

}  // namespace arbook
