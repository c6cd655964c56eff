/*
 * Multiplies an effect's particle sizes and keeps the running product, so that disabling the
 * effect can undo it.
 */
#include "battle/ParticleScale.h"

#include "battle/OrbUtility.h"
#include "platform/engine/Registry.h"

namespace arbook {

void ParticleScale::Scale(float scaleFactor) {
  originalScale *= scaleFactor;
  OrbUtilities::OrbUtility::ParticlesScale(sceneObject(), scaleFactor);
}

// Scaling by 2 and then by 3 leaves a product of 6, undone here with 1/6; zero has no inverse.
void ParticleScale::Reset() {
  if (originalScale != 0)
    OrbUtilities::OrbUtility::ParticlesScale(sceneObject(), 1 / originalScale);
  originalScale = 1;
}

void ParticleScale::OnDisable() {
  InactiveAfter::OnDisable();
  Reset();
}

REGISTER_COMPONENT_DERIVED(ParticleScale, InactiveAfter,
                           field("originalScale", &ParticleScale::originalScale))

}  // namespace arbook
