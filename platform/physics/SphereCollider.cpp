/*
 * Registers the sphere collider under its base Collider, with centre and radius as named fields.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/engine/Registry.h"

namespace eng {

REGISTER_COMPONENT_DERIVED(SphereCollider, Collider, field("center", &SphereCollider::center),
                           field("radius", &SphereCollider::radius))

}  // namespace eng
