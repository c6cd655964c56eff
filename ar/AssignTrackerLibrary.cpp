/*
 * On waking, passes the first listed library to the tracking manager found on the same object;
 * later entries are ignored.
 */
#include "ar/AssignTrackerLibrary.h"

#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"

namespace arbook {

void AssignTrackerLibrary::Awake() {
  // Replaces any manager set beforehand, even with none, in which case the warning follows.
  manager = getComponent<eng::TrackedImageManager>();
  if (!manager || referenceLibrary.empty()) {
    eng::Log::warning("AssignTrackerLibrary: no image tracking manager or no library on " +
                      sceneObject().name());
    return;
  }
  manager->setReferenceLibrary(referenceLibrary.front());
}

REGISTER_COMPONENT(AssignTrackerLibrary,
                   field("referenceLibrary", &AssignTrackerLibrary::referenceLibrary),
                   field("manager", &AssignTrackerLibrary::manager));

}  // namespace arbook
