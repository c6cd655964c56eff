/*
 * Registers SkinnedMeshRenderer as a component derived from Renderer, so that its fields can be
 * set by name from data; the mesh goes through its own JSON conversion.
 */
#include "platform/engine/SkinnedMeshRenderer.h"

#include "platform/engine/Registry.h"

namespace eng {

namespace {

ClassItem meshField() {
  FieldInfo f;
  f.name = "mesh";
  f.type = "mesh";
  f.get = [](const Component& c) {
    return meshToJson(static_cast<const SkinnedMeshRenderer&>(c).mesh().get());
  };
  f.set = [](Component& c, const Json& value, RefContext&) {
    std::shared_ptr<Mesh> mesh = meshFromJson(value);
    // The name comes from the owning object, so the component must be attached before this field
    // is set. A null mesh skips the naming but still reaches setMesh.
    if (mesh) mesh->name = c.sceneObject().name();
    static_cast<SkinnedMeshRenderer&>(c).setMesh(std::move(mesh));
  };
  return ClassItem{{std::move(f)}, {}};
}

}  // namespace

REGISTER_COMPONENT_DERIVED(SkinnedMeshRenderer, Renderer, meshField(),
                           field("bones", &SkinnedMeshRenderer::bones),
                           field("rootBone", &SkinnedMeshRenderer::rootBone),
                           field("updateWhenOffscreen", &SkinnedMeshRenderer::updateWhenOffscreen))

}  // namespace eng
