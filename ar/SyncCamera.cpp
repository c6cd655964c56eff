#include "ar/SyncCamera.h"

#include "platform/engine/Registry.h"

namespace arbook {

void SyncCamera::Start() {
  startRoutine(syncLater());
}

eng::Routine SyncCamera::syncLater() {
  co_await eng::waitSeconds(1.5);
  Sync();
}

// Our cameras derive the projection from the field of view and the clip planes, so copying those
// copies the projection.
void SyncCamera::Sync() {
  if (sync_) return;
  eng::Camera* own = getComponent<eng::Camera>();
  eng::Camera* source = ARCamera.get();
  if (!own || !source) return;
  sync_ = true;
  own->fieldOfView = source->fieldOfView;
  own->nearClipPlane = source->nearClipPlane;
  own->farClipPlane = source->farClipPlane;
}

REGISTER_COMPONENT(SyncCamera, field("ARCamera", &SyncCamera::ARCamera),
                   field("sync_", &SyncCamera::sync_), handler("Sync", &SyncCamera::Sync));

}  // namespace arbook
