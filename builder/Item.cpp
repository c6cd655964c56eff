/*
 * Puts a picture on a scene object: sizes the object to the picture's proportions, sets the
 * texture on its material and remembers the path.
 */
#include "builder/Item.h"

#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Renderer.h"

namespace arbook {

void Item::SetItem(std::shared_ptr<const eng::Texture> texture, const std::string& path) {
  // Sizes of zero must stop here, because both are divisors below.
  if (!texture || texture->width <= 0 || texture->height <= 0) {
    eng::Log::warning("Item " + sceneObject().name() + ": no picture to show at \"" + path + "\"");
    return;
  }
  const float w = static_cast<float>(texture->width), h = static_cast<float>(texture->height);
  // The shorter side gets sizeMultiplier and the other grows by the ratio: with 1, a 400 x 200
  // picture becomes 2 x 1.
  if (w / h > 1) {
    width = sizeMultiplier * w / h;
    height = sizeMultiplier;
  } else {
    width = sizeMultiplier;
    height = sizeMultiplier * h / w;
  }
  transform().setLocalScale({width, height, fixedDepth});
  if (auto* renderer = getComponent<eng::Renderer>())
    if (auto material = renderer->material())
      material->setTexture(eng::Material::kMainTex, texture, path);
  texturePath = path;
}

REGISTER_COMPONENT(Item, field("width", &Item::width), field("height", &Item::height),
                   field("sizeMultiplier", &Item::sizeMultiplier),
                   field("fixedDepth", &Item::fixedDepth),
                   field("texturePath", &Item::texturePath));

}  // namespace arbook
