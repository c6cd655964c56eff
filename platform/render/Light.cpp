/*
 * Registers Light with the component registry, pairing each field name with the member that holds
 * its value.
 */
#include "platform/render/Light.h"

#include "platform/engine/Registry.h"

namespace eng {

REGISTER_COMPONENT(Light, field("type", &Light::type), field("color", &Light::color),
                   field("intensity", &Light::intensity), field("range", &Light::range),
                   field("spotAngle", &Light::spotAngle), field("shadows", &Light::shadows))

}  // namespace eng
