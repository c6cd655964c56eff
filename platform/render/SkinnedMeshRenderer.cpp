#include "platform/render/SkinnedMeshRenderer.h"

#include "platform/engine/Registry.h"
#include "platform/render/MeshField.h"

namespace eng {

REGISTER_COMPONENT_DERIVED(SkinnedMeshRenderer, Renderer, meshField<SkinnedMeshRenderer>(),
                           field("bones", &SkinnedMeshRenderer::bones),
                           field("rootBone", &SkinnedMeshRenderer::rootBone),
                           field("updateWhenOffscreen", &SkinnedMeshRenderer::updateWhenOffscreen))

}  // namespace eng
