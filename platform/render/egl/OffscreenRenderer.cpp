/*
 * Joins an EGL context and a GlRenderer into a render backend that needs no window. Calls that
 * draw, read back or release make the context current and then pass straight on to the renderer.
 * useOffscreenRenderer() builds the backend and hands it to the engine's render system; on failure
 * it leaves that system untouched.
 */
#include "platform/render/egl/OffscreenRenderer.h"

#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/egl/EglContext.h"
#include "platform/render/gl/GlRenderer.h"

namespace eng {

namespace {

class OffscreenBackend : public RenderBackend {
 public:
  OffscreenBackend(std::unique_ptr<egl::EglContext> context,
                   std::unique_ptr<gl::GlRenderer> renderer)
      : context_(std::move(context)), renderer_(std::move(renderer)) {}
  ~OffscreenBackend() override {
    // The renderer deletes its GL objects in its destructor, which needs the context alive and
    // current, so it is reset here before the members go.
    context_->makeCurrent();
    renderer_.reset();
  }

  std::string name() const override { return "offscreen"; }
  void drawFrame(const DrawList& frame) override {
    context_->makeCurrent();
    renderer_->draw(frame);
  }
  RgbImage readScreen(PixelArea area) override {
    context_->makeCurrent();
    return renderer_->readScreen(area);
  }
  RgbImage readScene(PixelArea area) override {
    context_->makeCurrent();
    return renderer_->readScene(area);
  }
  RgbaImage readRenderTexture(int id) override {
    context_->makeCurrent();
    return renderer_->readRenderTexture(id);
  }
  void releaseRenderTexture(int id) override {
    context_->makeCurrent();
    renderer_->releaseRenderTexture(id);
  }

 private:
  std::unique_ptr<egl::EglContext> context_;
  std::unique_ptr<gl::GlRenderer> renderer_;
};

}  // namespace

std::shared_ptr<RenderBackend> makeOffscreenBackend(std::string& why) {
  std::unique_ptr<egl::EglContext> context = egl::EglContext::create(why);
  if (!context) return nullptr;
  try {
    // The GlRenderer constructor issues GL calls at once and relies on create() having left the
    // context current.
    auto renderer = std::make_unique<gl::GlRenderer>();
    return std::make_shared<OffscreenBackend>(std::move(context), std::move(renderer));
  } catch (const std::exception& e) {
    // An exception while building the renderer becomes the reason in `why`; the context is freed
    // on return.
    why = e.what();
    return nullptr;
  }
}

bool useOffscreenRenderer(Engine& engine) {
  RenderSystem* render = engine.system<RenderSystem>();
  if (!render) return false;
  std::string why;
  std::shared_ptr<RenderBackend> backend = makeOffscreenBackend(why);
  if (!backend) {
    Log::warning("Offscreen drawing is not available (" + why + "); nothing is drawn");
    return false;
  }
  render->useBackend(std::move(backend));
  return true;
}

}  // namespace eng
