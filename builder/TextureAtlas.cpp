/*
 * Tries square sides of growing size for the pictures and, when even maxSize is too small, starts
 * again with the shrink factor doubled. shelfPack only computes positions; pixels are copied once
 * a layout has succeeded. Sizes, positions and rectangles are all indexed by input order, which
 * ties the steps together.
 */
#include "builder/TextureAtlas.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace arbook {

namespace {

struct Placement {
  int x = 0, y = 0;  // top-left pixel, rows counted from the top
};

// Shelf packing into a side x side square; false when the pictures do not fit.
bool shelfPack(const std::vector<int>& widths, const std::vector<int>& heights, int side,
               std::vector<Placement>& out) {
  std::vector<std::size_t> order(widths.size());
  std::iota(order.begin(), order.end(), 0);
  // Tallest first keeps shelves tight; sorting indices rather than sizes lets out stay in input
  // order.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return heights[a] > heights[b]; });
  out.assign(widths.size(), {});
  int x = 0, y = 0, shelf = 0;
  for (std::size_t i : order) {
    if (widths[i] > side) return false;
    // A full shelf closes and the next begins below its tallest picture. With side 4 and sizes
    // 2x3, 2x2 and 3x1, the first two land at (0,0) and (2,0), and the third at (0,3).
    if (x + widths[i] > side) x = 0, y += shelf, shelf = 0;
    if (y + heights[i] > side) return false;
    out[i] = {x, y};
    x += widths[i];
    shelf = std::max(shelf, heights[i]);
  }
  return true;
}

// A picture shrunk by a whole factor (nearest pixel).
eng::Texture shrunk(const eng::Texture& source, int factor) {
  eng::Texture out;
  out.width = std::max(1, source.width / factor);
  out.height = std::max(1, source.height / factor);
  out.rgba.resize(std::size_t(out.width) * out.height * 4);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      std::memcpy(&out.rgba[(std::size_t(y) * out.width + x) * 4],
                  &source.rgba[(std::size_t(y * factor) * source.width + x * factor) * 4], 4);
  return out;
}

}  // namespace

PackedAtlas packTextures(const std::vector<std::shared_ptr<const eng::Texture>>& pictures,
                         int maxSize) {
  maxSize = std::max(1, maxSize);
  for (int factor = 1;; factor *= 2) {
    std::vector<int> widths, heights;
    for (const auto& p : pictures) {
      // Must round exactly as shrunk does, or the copied rows would not match the reserved places.
      widths.push_back(std::max(1, p->width / factor));
      heights.push_back(std::max(1, p->height / factor));
    }
    std::vector<Placement> placed;
    int side = 1;
    while (side < maxSize && !shelfPack(widths, heights, side, placed)) side *= 2;
    // Doubling can overshoot a maxSize that is no power of two: for 100 the side goes 64, 128,
    // then back to 100. The loop may also have ended without a fit, so the packing is checked
    // again.
    side = std::min(side, maxSize);
    if (!shelfPack(widths, heights, side, placed)) {
      const bool smallest =
          std::all_of(widths.begin(), widths.end(), [](int w) { return w == 1; }) &&
          std::all_of(heights.begin(), heights.end(), [](int h) { return h == 1; });
      if (smallest) return {};  // more pictures than pixels: no atlas
      continue;
    }

    PackedAtlas atlas;
    atlas.texture = std::make_shared<eng::Texture>();
    atlas.texture->name = "Atlas";
    atlas.texture->width = atlas.texture->height = side;
    atlas.texture->rgba.assign(std::size_t(side) * side * 4, 0);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      const eng::Texture picture = factor == 1 ? *pictures[i] : shrunk(*pictures[i], factor);
      for (int row = 0; row < picture.height; ++row)
        std::memcpy(&atlas.texture->rgba[(std::size_t(placed[i].y + row) * side + placed[i].x) * 4],
                    &picture.rgba[std::size_t(row) * picture.width * 4],
                    std::size_t(picture.width) * 4);
      const float s = static_cast<float>(side);
      // Placements count rows from the top but v counts from the bottom, hence the flip: side 4, y
      // 0 and height 3 give yMin 0.25 and yMax 1.
      atlas.rects.push_back({placed[i].x / s, (side - placed[i].y - picture.height) / s,
                             (placed[i].x + picture.width) / s, (side - placed[i].y) / s});
    }
    return atlas;
  }
}

}  // namespace arbook
