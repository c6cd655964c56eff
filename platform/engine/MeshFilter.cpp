/*
 * Holds a mesh that may be shared and copies it on the first request to change it, so edits do not
 * reach its other holders. Its "mesh" field goes through JSON.
 */
#include "platform/engine/MeshFilter.h"

#include "platform/engine/Registry.h"

namespace eng {

void MeshFilter::setMesh(std::shared_ptr<const Mesh> mesh) {
  mesh_ = std::move(mesh);
  // Without this, mutableMesh would go on returning the private copy of the previous mesh.
  own_.reset();
}

Mesh& MeshFilter::mutableMesh() {
  if (!own_) {
    own_ = mesh_ ? std::make_shared<Mesh>(*mesh_) : std::make_shared<Mesh>();
    if (!mesh_) own_->name = sceneObject().name();
    own_->shape.reset();
    // Both pointers now share one object, so later edits show through mesh_ as well.
    mesh_ = own_;
  }
  return *own_;
}

namespace {

ClassItem meshField() {
  FieldInfo f;
  f.name = "mesh";
  f.type = "mesh";
  f.get = [](const Component& c) {
    return meshToJson(static_cast<const MeshFilter&>(c).mesh().get());
  };
  f.set = [](Component& c, const Json& value, RefContext&) {
    std::shared_ptr<Mesh> mesh = meshFromJson(value);
    if (mesh) mesh->name = c.sceneObject().name();
    static_cast<MeshFilter&>(c).setMesh(std::move(mesh));
  };
  return ClassItem{{std::move(f)}, {}};
}

}  // namespace

REGISTER_COMPONENT(MeshFilter, meshField())

}  // namespace eng
