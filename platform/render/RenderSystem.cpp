/*
 * Owns the table of render textures and, on each render(), packs it with the screen size into a
 * draw list for the current backend. Read-backs and releases are passed on to that same backend,
 * so what they return depends on the frames it has been given.
 */
#include "platform/render/RenderSystem.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/render/NullRenderBackend.h"

namespace eng {

namespace {
constexpr int kMaxRenderTextureSize = 8192;
}

RenderSystem::RenderSystem(Engine& engine)
    : engine_(engine), backend_(std::make_shared<NullRenderBackend>()) {}

RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::current() {
  return Engine::hasCurrent() ? Engine::current().system<RenderSystem>() : nullptr;
}

void RenderSystem::useBackend(std::shared_ptr<RenderBackend> backend) {
  // A null pointer leaves the present backend in place, so backend_ can be dereferenced without a
  // check.
  if (backend) backend_ = std::move(backend);
}

void RenderSystem::render() {
  DrawList frame;
  frame.screenWidth = engine_.screen().width;
  frame.screenHeight = engine_.screen().height;
  // Sent whether or not the backend draws: the null backend learns texture sizes only here, so a
  // new texture reads back empty until the next render().
  for (const auto& [id, info] : renderTextures_) frame.renderTextures.push_back(info);
  if (backend_->draws()) buildDrawList(engine_, *this, frame);
  backend_->drawFrame(frame);
  // Moved only after drawFrame() returns, so during that call lastFrame() still gives the previous
  // list.
  last_ = std::move(frame);
  ++framesDrawn_;
}

int RenderSystem::createRenderTexture(int width, int height, int depthBits,
                                      RenderTextureFormat format) {
  if (width < 1 || height < 1 || width > kMaxRenderTextureSize || height > kMaxRenderTextureSize) {
    Log::error("Render texture size " + std::to_string(width) + "x" + std::to_string(height) +
               " is outside 1..8192");
    return 0;
  }
  // Done before the check, so a texture asked for with 32 is stored and reported with 24.
  if (depthBits == 32) depthBits = 24;
  if (depthBits != 0 && depthBits != 16 && depthBits != 24) {
    Log::error("Render texture depth " + std::to_string(depthBits) + " is not 0, 16, 24 or 32");
    return 0;
  }
  // Rejected requests have returned by now and use up no id; counting from 1 leaves 0 to mean
  // failure.
  const int id = nextRenderTexture_++;
  renderTextures_[id] = RenderTextureInfo{id, width, height, depthBits, format};
  return id;
}

bool RenderSystem::releaseRenderTexture(int id) {
  // A second release of the same id stops here and never reaches the backend.
  if (renderTextures_.erase(id) == 0) return false;
  backend_->releaseRenderTexture(id);
  return true;
}

const RenderTextureInfo* RenderSystem::renderTexture(int id) const {
  auto it = renderTextures_.find(id);
  return it == renderTextures_.end() ? nullptr : &it->second;
}

RgbImage RenderSystem::readScreen(PixelArea area) {
  return backend_->readScreen(area.clippedTo(engine_.screen().width, engine_.screen().height));
}

RgbImage RenderSystem::readScene(PixelArea area) {
  return backend_->readScene(area.clippedTo(engine_.screen().width, engine_.screen().height));
}

}  // namespace eng
