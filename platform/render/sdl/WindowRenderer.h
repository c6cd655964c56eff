#pragma once
// Drawing into a desktop window: an SDL2 window with an OpenGL 3.3 core context. Each frame is
// drawn into the renderer's screen framebuffer (which screen read-back reads) and copied to the
// window. Its input system turns the window's events into the engine's input:
//   - the left mouse button is finger 0 (press, drag, release);
//   - the wheel pinches: two fingers around the pointer move apart (up) or together (down);
//   - Ctrl or Shift held while pressing gives a second finger, mirrored around where the press
//     began, for pinch and twist with one mouse;
//   - Escape and Backspace are the device back key;
//   - resizing the window changes the screen size; closing it quits (the app's quit hooks run).
//   - a press is first offered to `overlayPress` (alerts over the window); when it takes it, the
//     scene sees no finger.
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/RenderBackend.h"

namespace eng {

class Engine;

struct WindowOptions {
  std::string title = "arbook";
  int width = 1280;
  int height = 720;
  // Takes a press at a screen point (pixels from the bottom-left corner) before the scene does.
  std::function<bool(glm::vec2)> overlayPress;
};

// Opens the window, makes it the engine's render backend and its screen size, and feeds its input.
// Without a display (or OpenGL 3.3) it logs one line and changes nothing; returns whether the
// window is open.
bool openWindow(Engine& engine, WindowOptions options);

}  // namespace eng
