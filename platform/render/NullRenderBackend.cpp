/*
 * Keeps only the sizes from each frame it is handed and answers read-backs with blank images of
 * those sizes.
 */
#include "platform/render/NullRenderBackend.h"

namespace eng {

void NullRenderBackend::drawFrame(const DrawList& frame) {
  width_ = frame.screenWidth;
  height_ = frame.screenHeight;
  // Adds or overwrites entries but drops none; they go through releaseRenderTexture().
  for (const RenderTextureInfo& info : frame.renderTextures)
    sizes_[info.id] = {info.width, info.height};
}

RgbImage NullRenderBackend::readScreen(PixelArea area) {
  PixelArea inside = area.clippedTo(width_, height_);
  if (inside.empty()) return {};
  return RgbImage(inside.width, inside.height);
}

RgbaImage NullRenderBackend::readRenderTexture(int id) {
  auto it = sizes_.find(id);
  if (it == sizes_.end()) return {};
  RgbaImage image;
  image.width = it->second.first;
  image.height = it->second.second;
  // Four zero bytes per pixel, so a 2x3 texture gives 24 bytes of transparent black.
  image.rgba.assign(std::size_t(image.width) * image.height * 4, 0);
  return image;
}

}  // namespace eng
