/*
 * Registers OrbitCamTouchesNew as a component derived from OrbitCamTouches.
 */
#include "explore/OrbitCamTouchesNew.h"

#include "platform/engine/Registry.h"

namespace arbook {

REGISTER_COMPONENT_DERIVED(OrbitCamTouchesNew, OrbitCamTouches)

}  // namespace arbook
