/*
 * Registers three AR components that expose no fields to scene data.
 */
#include "platform/ar/ArSession.h"

#include "platform/engine/Registry.h"

namespace eng {

REGISTER_COMPONENT(ArSession);
REGISTER_COMPONENT(PlaneManager);
REGISTER_COMPONENT(FaceManager);

}  // namespace eng
