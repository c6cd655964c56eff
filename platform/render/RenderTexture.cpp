/*
 * Forwards render texture calls to the running engine's render system, looked up anew each time,
 * so an id only has meaning for the engine that issued it. Without a render system the calls give
 * 0, false, null or an empty image.
 */
#include "platform/render/RenderTexture.h"

#include "platform/engine/Log.h"
#include "platform/render/RenderSystem.h"

namespace eng {

int RenderTexture::create(int width, int height, int depthBits, RenderTextureFormat format) {
  RenderSystem* render = RenderSystem::current();
  if (!render) {
    Log::error("No render system to create a render texture");
    return 0;
  }
  return render->createRenderTexture(width, height, depthBits, format);
}

bool RenderTexture::release(int id) {
  RenderSystem* render = RenderSystem::current();
  return render && render->releaseRenderTexture(id);
}

bool RenderTexture::exists(int id) {
  return info(id) != nullptr;
}

// The pointer leads into the render system's own table, so it must not be used after the texture
// is released.
const RenderTextureInfo* RenderTexture::info(int id) {
  RenderSystem* render = RenderSystem::current();
  return render ? render->renderTexture(id) : nullptr;
}

RgbaImage RenderTexture::read(int id) {
  RenderSystem* render = RenderSystem::current();
  if (!render || !render->renderTexture(id)) return {};
  return render->backend().readRenderTexture(id);
}

}  // namespace eng
