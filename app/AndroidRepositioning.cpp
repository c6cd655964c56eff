/*
 * Overwrites the local position from the scene once, on waking; later changes to repositionValue
 * have no effect.
 */
#include "app/AndroidRepositioning.h"

#include "platform/engine/Registry.h"
#include "platform/engine/Transform.h"

namespace arbook {

void AndroidRepositioning::Awake() {
  transform().setLocalPosition(repositionValue);
}

REGISTER_COMPONENT(AndroidRepositioning,
                   field("repositionValue", &AndroidRepositioning::repositionValue));

}  // namespace arbook
