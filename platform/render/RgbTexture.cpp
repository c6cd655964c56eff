/*
 * Fills a picture in memory from the last drawn scene, publishes it as an opaque texture, and
 * saves the screen to a PNG file. readPixels() touches the pixel block alone; texture() shows the
 * change once apply() has run. saveScreenshot() uses no RgbTexture and reads the final screen
 * instead of the scene.
 */
#include "platform/render/RgbTexture.h"

#include <algorithm>
#include <cstring>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/render/RenderSystem.h"

namespace eng {

RgbTexture::RgbTexture(int width, int height) : pixels_(std::max(width, 1), std::max(height, 1)) {}

bool RgbTexture::readPixels(PixelArea source, int destX, int destY) {
  RenderSystem* render = RenderSystem::current();
  if (!render) return false;
  // Only the part that lands inside this picture is read.
  PixelArea wanted{source.x, source.y, std::min(source.width, width() - destX),
                   std::min(source.height, height() - destY)};
  // A negative destination cuts off the left part: destX -3 with x 10 and width 8 becomes x 13,
  // width 5, destX 0. destX is zeroed last because both steps before it use it.
  if (destX < 0) wanted.x -= destX, wanted.width += destX, destX = 0;
  if (destY < 0) wanted.y -= destY, wanted.height += destY, destY = 0;
  if (wanted.empty()) return false;
  // The screen may clip the rectangle further; the image says where it begins.
  const ScreenInfo& screen = Engine::current().screen();
  PixelArea clipped = wanted.clippedTo(screen.width, screen.height);
  RgbImage read = render->readScene(clipped);
  if (read.empty()) return false;
  // A source starting at x -4 is clipped to 0, so its pixels land 4 columns right of destX.
  const int offsetX = destX + (clipped.x - wanted.x), offsetY = destY + (clipped.y - wanted.y);
  for (int y = 0; y < read.height; ++y)
    std::memcpy(pixels_.at(offsetX, offsetY + y), read.at(0, y), std::size_t(read.width) * 3);
  return true;
}

void RgbTexture::apply() {
  auto texture = std::make_shared<Texture>();
  texture->name = "Screenshot";
  texture->width = pixels_.width;
  texture->height = pixels_.height;
  texture->rgba.resize(std::size_t(pixels_.width) * pixels_.height * 4);
  for (std::size_t i = 0, n = std::size_t(pixels_.width) * pixels_.height; i < n; ++i) {
    std::memcpy(&texture->rgba[i * 4], &pixels_.rgb[i * 3], 3);
    texture->rgba[i * 4 + 3] = 255;
  }
  // A new object on each call: holders of the earlier texture keep their picture, and a cache that
  // goes by the pointer sees a new one.
  applied_ = std::move(texture);
}

bool saveScreenshot(const std::filesystem::path& file) {
  if (!Engine::hasCurrent() || !RenderSystem::current()) {
    Log::error("No screen to capture for " + file.string());
    return false;
  }
  // The whole screen as shown, alerts and indicator included: what a person looking at it sees.
  const ScreenInfo& screen = Engine::current().screen();
  const RgbImage shown = RenderSystem::current()->readScreen({0, 0, screen.width, screen.height});
  if (shown.empty()) {
    Log::error("Could not read the screen for " + file.string());
    return false;
  }
  return writeFileBytes(file, encodePng(shown));
}

}  // namespace eng
