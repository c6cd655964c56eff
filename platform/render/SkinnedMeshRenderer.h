#pragma once
// A renderer whose mesh is deformed by a skeleton: it holds its own mesh and the bone objects the
// mesh's vertices follow, rootBone being the top of that skeleton. With updateWhenOffscreen it is
// animated even while no camera sees it. Until a backend skins the vertices, its bounds are the
// mesh at rest, placed by the renderer's own transform.
//
// Scene fields: "mesh" (as MeshFilter's; named after the object), "bones" (object paths),
// "rootBone", "updateWhenOffscreen", and the renderer's "materials".
#include <memory>
#include <vector>

#include "platform/render/Renderer.h"

namespace eng {

class SkinnedMeshRenderer : public Renderer {
 public:
  std::vector<ObjectRef> bones;
  ObjectRef rootBone;
  bool updateWhenOffscreen = false;

  const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
  void setMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }
  std::shared_ptr<const Mesh> renderedMesh() const override { return mesh_; }

 private:
  std::shared_ptr<const Mesh> mesh_;
};

}  // namespace eng
