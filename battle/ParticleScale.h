#pragma once
// A pooled particle effect (a footprint, a hit) that retires itself after a while and scales with
// the model it belongs to; going back to the pool restores its original sizes.
#include "app/shared/InactiveAfter.h"

namespace arbook {

class ParticleScale : public InactiveAfter {
 public:
  float originalScale = 1;

  void Scale(float scaleFactor);
  void Reset();
  void OnDisable() override;
};

}  // namespace arbook
