#pragma once
// Gives its scene object a mesh for the object's MeshRenderer. Meshes are shared by pointer: code
// that wants to change this object's mesh alone asks for mutableMesh(), which makes a private
// copy first when the mesh may be shared.
//
// Scene field "mesh": {"shape": "ellipsoid", "size": [x, y, z], "segments": 16, "rings": 8}
// (see meshFromJson); the mesh built from it is named after the object.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/render/Mesh.h"

namespace eng {

class MeshFilter : public Component {
 public:
  const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
  void setMesh(std::shared_ptr<const Mesh> mesh);
  // This filter's own copy of its mesh (an empty one named after the object when it has none).
  // The copy forgets the shape it was built from, as the caller is about to change it.
  Mesh& mutableMesh();

 private:
  std::shared_ptr<const Mesh> mesh_;
  std::shared_ptr<Mesh> own_;  // mesh_ when it is this filter's private copy
};

}  // namespace eng
