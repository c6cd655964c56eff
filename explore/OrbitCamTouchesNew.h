#pragma once
// The orbit camera's second form: it starts half way between its zoom limits and sits at its
// distance from the target (not twice it).
#include "explore/OrbitCamTouches.h"

namespace arbook {

class OrbitCamTouchesNew : public OrbitCamTouches {
 protected:
  float startDistance() const override { return zoomMin + (zoomMax - zoomMin) * 0.5f; }
  float offsetFactor() const override { return 1; }
};

}  // namespace arbook
