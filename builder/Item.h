#pragma once
// A picture placed in the builder's scene: a quad scaled to the picture's proportions,
// sizeMultiplier units along its longer side, fixedDepth thick.
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Resources.h"

namespace arbook {

class Item : public eng::Component {
 public:
  float width = 1;
  float height = 1;
  float sizeMultiplier = 1;
  float fixedDepth = 0.2f;
  std::string texturePath;

  // Shows the picture (kept with the path it came from) and scales the object to it. A missing or
  // empty picture changes nothing and is logged.
  virtual void SetItem(std::shared_ptr<const eng::Texture> texture, const std::string& path);
};

}  // namespace arbook
