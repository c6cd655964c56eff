#pragma once
// A renderer whose mesh is deformed by a skeleton: it holds its own mesh and the bone objects the
// mesh's vertices follow (by the mesh's bone weights and bind poses), rootBone being the top of
// that skeleton. With updateWhenOffscreen it is animated even while no camera sees it. A mesh
// without bone weights is drawn rigid, placed by the renderer's transform. Its bounds are the mesh
// at rest, placed by the renderer's own transform.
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

  // The mesh's vertices and normals in world space as the bones place them now; false (nothing
  // written) for a mesh without bone weights or with more bind poses than bones.
  bool skin(std::vector<glm::vec3>& vertices, std::vector<glm::vec3>& normals) const;

 private:
  std::shared_ptr<const Mesh> mesh_;
};

}  // namespace eng
