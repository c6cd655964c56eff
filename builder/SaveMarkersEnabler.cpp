/*
 * Activates the referenced marker object on waking, and does nothing when the reference is empty.
 */
#include "builder/SaveMarkersEnabler.h"

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"

namespace arbook {

void SaveMarkersEnabler::Awake() {
  if (eng::SceneObject* markers = SaveMarkers.get()) markers->setActive(true);
}

REGISTER_COMPONENT(SaveMarkersEnabler, field("SaveMarkers", &SaveMarkersEnabler::SaveMarkers));

}  // namespace arbook
