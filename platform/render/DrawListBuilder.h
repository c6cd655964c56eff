#pragma once
// Builds a frame's draw list from the scene: every enabled camera in depth order, with its target,
// viewport, clear flags and projection, and what its culling mask lets it see.
#include "platform/render/DrawList.h"

namespace eng {

class Engine;
class RenderSystem;
class Camera;

void buildDrawList(Engine& engine, const RenderSystem& render, DrawList& frame);

// Where a camera draws: its target's size and its viewport in that target's pixels; false when
// its target texture no longer exists.
bool cameraTarget(const Camera& camera, const RenderSystem& render, CameraPass& pass);

}  // namespace eng
