/*
 * Looks the mesh up through the object's MeshFilter on each call, so nothing is cached here;
 * without a filter the result is null.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/MeshFilter.h"

namespace eng {

std::shared_ptr<const Mesh> MeshRenderer::renderedMesh() const {
  const MeshFilter* filter = getComponent<MeshFilter>();
  return filter ? filter->mesh() : nullptr;
}

REGISTER_COMPONENT_DERIVED(MeshRenderer, Renderer)

}  // namespace eng
