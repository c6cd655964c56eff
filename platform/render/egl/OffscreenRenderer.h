#pragma once
// Drawing without a window: OpenGL on an EGL context of its own (no X server, no GPU needed), for
// tests, CI and headless screenshots.
//
//   if (!eng::useOffscreenRenderer(engine)) GTEST_SKIP() << "no OpenGL 3.3 through EGL";
#include <memory>
#include <string>

#include "platform/render/RenderBackend.h"

namespace eng {

class Engine;

// Switches the engine's render system to the offscreen backend. Without EGL or OpenGL 3.3 it logs
// one line and keeps the backend it had. Returns whether the offscreen backend is in use.
bool useOffscreenRenderer(Engine& engine);

// The backend itself (for tools that drive it directly); null, with the reason, when unavailable.
std::shared_ptr<RenderBackend> makeOffscreenBackend(std::string& why);

}  // namespace eng
