#pragma once
// Packs pictures into one atlas picture: rows of pictures, tallest first, with no gap between
// them, in the smallest power-of-two square side that holds them (at most maxSize); pictures that
// do not fit at maxSize are halved until they do. Each input gets its rectangle in texture
// coordinates (v = 0 at the bottom row, as the renderer samples).
#include <memory>
#include <vector>

#include "platform/engine/Resources.h"

namespace arbook {

struct AtlasRect {
  float xMin = 0, yMin = 0, xMax = 1, yMax = 1;
};

struct PackedAtlas {
  std::shared_ptr<eng::Texture> texture;
  std::vector<AtlasRect> rects;  // one per input, in order
};

// Inputs must not be null and must have pixels. No texture when they cannot fit even as single
// pixels.
PackedAtlas packTextures(const std::vector<std::shared_ptr<const eng::Texture>>& pictures,
                         int maxSize);

}  // namespace arbook
