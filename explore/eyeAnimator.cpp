/*
 * Advances a texture offset with frame time and writes it to one material of the renderer found at
 * Start.
 */
#include "explore/eyeAnimator.h"

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace arbook {

void eyeAnimator::Start() {
  renderer_ = eng::Ref<eng::Renderer>(getComponent<eng::Renderer>());
}

void eyeAnimator::Update() {
  // Advanced before the renderer is checked, so the offset keeps running while the renderer is
  // disabled and the texture jumps ahead when it is enabled again.
  uvOffset += uvAnimationRate * eng::Time::deltaTime();
  eng::Renderer* renderer = renderer_.get();
  if (!renderer || !renderer->enabled()) return;
  // Checked against the shared list first, so a bad index does not make copies for nothing.
  if (materialIndex < 0 || materialIndex >= static_cast<int>(renderer->sharedMaterials().size()))
    return;
  // A slot within range may still hold no material, in which case nothing is written.
  if (const auto& material = renderer->materials()[static_cast<std::size_t>(materialIndex)])
    material->setTextureOffset(textureName, uvOffset);
}

REGISTER_COMPONENT(eyeAnimator, field("materialIndex", &eyeAnimator::materialIndex),
                   field("uvAnimationRate", &eyeAnimator::uvAnimationRate),
                   field("textureName", &eyeAnimator::textureName),
                   field("uvOffset", &eyeAnimator::uvOffset))

}  // namespace arbook
