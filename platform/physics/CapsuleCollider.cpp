/*
 * Registers CapsuleCollider under its Collider base, with the four fields that its shapeCenter and
 * shapeSize report to the physics code.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/engine/Registry.h"

namespace eng {

REGISTER_COMPONENT_DERIVED(CapsuleCollider, Collider, field("center", &CapsuleCollider::center),
                           field("radius", &CapsuleCollider::radius),
                           field("height", &CapsuleCollider::height),
                           field("direction", &CapsuleCollider::direction))

}  // namespace eng
