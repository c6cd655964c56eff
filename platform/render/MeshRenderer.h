#pragma once
// Draws the mesh of its object's MeshFilter with its materials (one per sub-mesh; a plain mesh
// uses the first).
#include "platform/render/Renderer.h"

namespace eng {

class MeshRenderer : public Renderer {
 public:
  std::shared_ptr<const Mesh> renderedMesh() const override;
};

}  // namespace eng
