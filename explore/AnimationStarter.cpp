/*
 * Registers the component and exposes OnPlay as a handler callable by name.
 */
#include "explore/AnimationStarter.h"

#include "platform/engine/Registry.h"

namespace arbook {

REGISTER_COMPONENT(AnimationStarter, handler("OnPlay", &AnimationStarter::OnPlay))

}  // namespace arbook
