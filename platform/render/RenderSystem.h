#pragma once
// The engine's render kit: at the frame's rendering step it builds the frame's draw list from the
// enabled cameras and hands it to the drawing backend; it owns the render textures that cameras
// draw into and UI textures show, and reads the screen back.
//
// Every engine starts on the null backend, which draws nothing, so headless runs and unit tests
// stay fast. The backend is chosen in one place (the app's main, test fixtures) and injected:
//   eng::useOffscreenRenderer(engine);    // OpenGL on EGL without a display
//   eng::openWindow(engine, options);     // OpenGL in an SDL2 window
#include <map>
#include <memory>
#include <string>

#include "platform/engine/EngineSystem.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderBackend.h"

namespace eng {

class Engine;

class RenderSystem : public EngineSystem {
 public:
  explicit RenderSystem(Engine& engine);
  ~RenderSystem() override;

  // The running engine's render system, or null.
  static RenderSystem* current();

  RenderBackend& backend() { return *backend_; }
  // Switches drawing to another backend; render textures keep their ids (and lose their pictures).
  void useBackend(std::shared_ptr<RenderBackend> backend);

  void render() override;

  // The draw list of the last frame drawn (empty passes on a backend that does not draw).
  const DrawList& lastFrame() const { return last_; }
  std::uint64_t framesDrawn() const { return framesDrawn_; }

  // Render textures by id (never 0, never reused while the engine runs). create() gives 0 and logs
  // for a size outside 1..8192 or a depth other than 0, 16, 24 or 32 (taken as 24).
  int createRenderTexture(int width, int height, int depthBits, RenderTextureFormat format);
  bool releaseRenderTexture(int id);  // false when there is no such texture
  const RenderTextureInfo* renderTexture(int id) const;

  // The screen rectangle as last drawn (pixels from the bottom-left corner, clipped to the screen).
  RgbImage readScreen(PixelArea area);
  // The same without the overlays drawn over the app (alerts, the activity indicator).
  RgbImage readScene(PixelArea area);

 private:
  Engine& engine_;
  std::shared_ptr<RenderBackend> backend_;
  std::map<int, RenderTextureInfo> renderTextures_;
  int nextRenderTexture_ = 1;
  DrawList last_;
  std::uint64_t framesDrawn_ = 0;
};

}  // namespace eng
