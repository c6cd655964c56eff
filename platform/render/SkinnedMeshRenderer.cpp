/*
 * Deforms a mesh on the CPU, writing world-space vertices and normals blended from up to four
 * bones per vertex. skin() first builds one matrix per bind pose, then mixes them by each vertex's
 * weights. It relies on the mesh having a weight entry for each vertex.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/MeshField.h"

namespace eng {

bool SkinnedMeshRenderer::skin(std::vector<glm::vec3>& vertices,
                               std::vector<glm::vec3>& normals) const {
  if (!mesh_ || mesh_->boneWeights.empty() || mesh_->bindPoses.size() > bones.size()) return false;
  // A bone that is gone holds its part where the renderer is.
  std::vector<glm::mat4> matrices;
  const glm::mat4 fallback = transform().localToWorldMatrix();
  for (std::size_t i = 0; i < mesh_->bindPoses.size(); ++i) {
    SceneObject* bone = bones[i].get();
    // Read from right to left: the bind pose takes a vertex from the mesh into the bone's space at
    // rest, and the bone's transform takes it to where the bone is now.
    matrices.push_back(bone ? bone->transform().localToWorldMatrix() * mesh_->bindPoses[i]
                            : fallback);
  }
  vertices.resize(mesh_->vertices.size());
  normals.resize(mesh_->normals.size());
  for (std::size_t v = 0; v < mesh_->vertices.size(); ++v) {
    const BoneWeight& w = mesh_->boneWeights[v];
    glm::mat4 m(0.0f);
    float total = 0;
    for (int k = 0; k < 4; ++k)
      if (w.weights[k] > 0)
        m += matrices[std::size_t(w.bones[k])] * w.weights[k], total += w.weights[k];
    // Dividing by the sum lets weights add up to something other than 1: 0.5 and 0.3 count as
    // 0.625 and 0.375.
    if (total <= 0)
      m = fallback;
    else
      m /= total;
    vertices[v] = glm::vec3(m * glm::vec4(mesh_->vertices[v], 1.0f));
    if (v < normals.size()) normals[v] = glm::mat3(m) * mesh_->normals[v];
  }
  return true;
}

REGISTER_COMPONENT_DERIVED(SkinnedMeshRenderer, Renderer, meshField<SkinnedMeshRenderer>(),
                           field("bones", &SkinnedMeshRenderer::bones),
                           field("rootBone", &SkinnedMeshRenderer::rootBone),
                           field("updateWhenOffscreen", &SkinnedMeshRenderer::updateWhenOffscreen))

}  // namespace eng
