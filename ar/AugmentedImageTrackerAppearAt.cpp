/*
 * Brings content and marker together through the session origin when there is one, or by moving
 * this object when there is none. Start makes a single placement if no session is available;
 * otherwise it subscribes, and each report that names the marker goes through appearAt before the
 * first child is turned.
 */
#include "ar/AugmentedImageTrackerAppearAt.h"

#include "ar/ArPlacement.h"
#include "platform/ar/ArSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/render/Camera.h"

namespace arbook {

void AugmentedImageTrackerAppearAt::Awake() {
  if (!sessionOrigin) sessionOrigin = eng::findObjectOfType<eng::ArSessionOrigin>(true);
}

// Upright at the position. Without a session origin there is nothing to move but the content.
void AugmentedImageTrackerAppearAt::appearAt(glm::vec3 position) {
  // glm takes w first, so this is the identity rotation.
  const glm::quat upright(1.0f, 0.0f, 0.0f, 0.0f);
  if (eng::ArSessionOrigin* origin = sessionOrigin.get())
    origin->makeContentAppearAt(transform(), position, upright);
  else
    transform().setPositionAndRotation(position, upright);
}

void AugmentedImageTrackerAppearAt::Start() {
  if (!eng::arSessionAvailable()) {
    eng::Camera* main = eng::Camera::main();
    // With no main camera an empty reference is passed, and inFrontOfCamera answers with its fixed
    // fallback position.
    appearAt(inFrontOfCamera(main ? eng::ObjectRef(main->sceneObject()) : eng::ObjectRef()));
    return;
  }
  m_TrackedImageManager = trackedImageManager(m_TrackedImageManager);
  if (eng::TrackedImageManager* manager = m_TrackedImageManager.get())
    subscription_ = manager->trackedImagesChanged.add(
        [this](const eng::TrackedImagesChangedArgs& changes) { onTrackedImagesChanged(changes); });
}

void AugmentedImageTrackerAppearAt::OnDestroy() {
  if (eng::TrackedImageManager* manager = m_TrackedImageManager.get())
    manager->trackedImagesChanged.remove(subscription_);
  subscription_ = 0;
}

void AugmentedImageTrackerAppearAt::onTrackedImagesChanged(
    const eng::TrackedImagesChangedArgs& changes) {
  // Removed images are handled like the others, so a marker's last report still places the
  // content.
  for (const auto* list : {&changes.added, &changes.updated, &changes.removed})
    for (const eng::TrackedImage& image : *list) {
      if (image.referenceImageName != markerName) continue;
      appearAt(image.position);
      // Comes after appearAt, which without an origin resets this object's own rotation and would
      // turn the child with it. With no child the marker's rotation is not used.
      if (transform().childCount() > 0) transform().child(0).setRotation(image.rotation);
    }
}

REGISTER_COMPONENT(AugmentedImageTrackerAppearAt,
                   field("sessionOrigin", &AugmentedImageTrackerAppearAt::sessionOrigin),
                   field("m_TrackedImageManager",
                         &AugmentedImageTrackerAppearAt::m_TrackedImageManager),
                   field("markerName", &AugmentedImageTrackerAppearAt::markerName));

}  // namespace arbook
