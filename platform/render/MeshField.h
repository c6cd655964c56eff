#pragma once
// The "mesh" scene field of a component that holds a mesh through mesh() and setMesh(): a shape
// description or the mesh data itself (see meshFromJson); the mesh built is named after the object.
#include <memory>
#include <utility>

#include "platform/engine/Registry.h"
#include "platform/render/Mesh.h"

namespace eng {

template <class C>
ClassItem meshField() {
  FieldInfo f;
  f.name = "mesh";
  f.type = "mesh";
  f.get = [](const Component& c) { return meshToJson(static_cast<const C&>(c).mesh().get()); };
  f.set = [](Component& c, const Json& value, RefContext&) {
    std::shared_ptr<Mesh> mesh = meshFromJson(value);
    if (mesh) mesh->name = c.sceneObject().name();
    static_cast<C&>(c).setMesh(std::move(mesh));
  };
  return ClassItem{{std::move(f)}, {}};
}

}  // namespace eng
