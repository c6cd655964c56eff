#pragma once
// What the render system needs of a drawing backend: draw the frame's draw list into the screen and
// the render textures, and read back what was drawn. Three backends implement it: the null backend
// (draws nothing; the screen reads back as a black frame of the screen's size), the offscreen
// OpenGL backend on EGL (tests, CI, headless screenshots) and the window backend on SDL2.
// Backends are chosen in one place (the app's main, test fixtures) and injected into the
// RenderSystem; code above the platform layer never sees them.
#include <string>

#include "platform/render/DrawList.h"
#include "platform/render/RgbImage.h"

namespace eng {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual std::string name() const = 0;
  // Whether the backend draws at all. The render system builds a full draw list only for a backend
  // that does; one that does not gets the screen size and the render textures alone.
  virtual bool draws() const { return true; }
  // Once a frame at the frame's rendering step.
  virtual void drawFrame(const DrawList& frame) = 0;
  // The screen as last drawn: the rectangle given in pixels from the bottom-left corner, clipped to
  // the screen.
  virtual RgbImage readScreen(PixelArea area) = 0;
  // The same without what is drawn over the app's own picture (alerts, the activity indicator:
  // the system's windows on a device), as the app's screen read-back sees it.
  virtual RgbImage readScene(PixelArea area) { return readScreen(area); }
  // The colour of a render texture as last drawn (RGBA, top row first); empty when unknown.
  virtual RgbaImage readRenderTexture(int id) = 0;
  // A render texture was released: its drawing resources can go.
  virtual void releaseRenderTexture(int /*id*/) {}
};

}  // namespace eng
