/*
 * Registers BoxCollider under its Collider base with its center and size fields.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/engine/Registry.h"

namespace eng {

REGISTER_COMPONENT_DERIVED(BoxCollider, Collider, field("center", &BoxCollider::center),
                           field("size", &BoxCollider::size))

}  // namespace eng
