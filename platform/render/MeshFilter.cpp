/*
 * Swaps a filter's shared mesh and makes a private copy the first time a caller asks to edit it.
 */
#include "platform/render/MeshFilter.h"

#include "platform/engine/Registry.h"
#include "platform/render/MeshField.h"

namespace eng {

void MeshFilter::setMesh(std::shared_ptr<const Mesh> mesh) {
  mesh_ = std::move(mesh);
  // Otherwise mutableMesh() would keep returning the old copy, which mesh() no longer gives.
  own_.reset();
}

Mesh& MeshFilter::mutableMesh() {
  if (!own_) {
    own_ = mesh_ ? std::make_shared<Mesh>(*mesh_) : std::make_shared<Mesh>();
    if (!mesh_) own_->name = sceneObject().name();
    own_->shape.reset();
    mesh_ = own_;
  }
  return *own_;
}

REGISTER_COMPONENT(MeshFilter, meshField<MeshFilter>())

}  // namespace eng
