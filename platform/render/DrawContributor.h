#pragma once
// Kits that have something to draw besides meshes (the UI kit's widgets, the AR camera's view of
// the page, the alerts over the window) add it to the frame through a contributor, so the render
// kit needs to know none of them. Contributors run in the order they were added, for every camera
// pass (after its meshes) and once for the frame (after every pass).
//
// A kit adds its contributor once, from its module: eng::addDrawContributor({addWidgets, nullptr}).
#include <functional>
#include <vector>

#include "platform/render/DrawList.h"

namespace eng {

class Camera;
class Engine;

struct DrawContributor {
  // Adds what the camera sees to its pass (UI geometry, a background).
  std::function<void(Engine&, const Camera&, CameraPass&)> pass;
  // Adds what lies over every pass on the screen (overlays).
  std::function<void(Engine&, DrawList&)> frame;
};

std::vector<DrawContributor>& drawContributors();
void addDrawContributor(DrawContributor contributor);

// The pixel a world point falls on in a pass (from the bottom-left corner of its target).
glm::vec2 passPixel(const CameraPass& pass, glm::vec3 world);

// An object's local-to-world matrix; while a frame's draw list is built, each transform's is
// worked out once (nothing moves meanwhile), so deep hierarchies do not repeat their parents'.
class Transform;
glm::mat4 worldMatrixOf(const Transform& transform);

}  // namespace eng
