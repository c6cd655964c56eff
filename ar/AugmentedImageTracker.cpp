/*
 * Makes one object follow one marker. Awake settles the camera and the object, then Start either
 * places it once in front of the camera or subscribes to the tracking manager. From then on each
 * matching report sets the object's pose and renews the content's anchor through anchorContent.
 */
#include "ar/AugmentedImageTracker.h"

#include "ar/ArPlacement.h"
#include "ar/MarkerAnchor.h"
#include "platform/ar/ArSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/render/Camera.h"

namespace arbook {

void AugmentedImageTracker::Awake() {
  if (eng::Camera* main = eng::Camera::main()) ARCamera = main->sceneObject();
  // An object already assigned is kept; otherwise the first MarkerAnchor found, inactive ones
  // included, supplies it.
  if (!character)
    if (MarkerAnchor* first = eng::findObjectOfType<MarkerAnchor>(true))
      character = first->sceneObject();
}

void AugmentedImageTracker::anchorContent() {
  eng::SceneObject* placed = character.get();
  if (!placed) return;
  // Does nothing when no MarkerAnchor is found, so content without one is still placed.
  if (MarkerAnchor* content = placed->getComponentInChildren<MarkerAnchor>(true))
    content->anchor = *placed;
}

void AugmentedImageTracker::Start() {
  if (!eng::arSessionAvailable()) {
    if (eng::SceneObject* placed = character.get()) {
      placed->transform().setPositionAndRotation(inFrontOfCamera(ARCamera),
                                                 glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
      anchorContent();
    }
    // Leaving here means no subscription: the placement is made once and does not follow the
    // camera.
    return;
  }
  m_TrackedImageManager = trackedImageManager(m_TrackedImageManager);
  if (eng::TrackedImageManager* manager = m_TrackedImageManager.get())
    subscription_ = manager->trackedImagesChanged.add(
        [this](const eng::TrackedImagesChangedArgs& changes) { onTrackedImagesChanged(changes); });
}

void AugmentedImageTracker::OnDestroy() {
  if (eng::TrackedImageManager* manager = m_TrackedImageManager.get())
    manager->trackedImagesChanged.remove(subscription_);
  subscription_ = 0;
}

void AugmentedImageTracker::onTrackedImagesChanged(const eng::TrackedImagesChangedArgs& changes) {
  // The removed list is not read, so the object keeps its last pose when the marker goes. Tracking
  // state is not tested either: a match in these two lists is enough.
  for (const auto* list : {&changes.added, &changes.updated})
    for (const eng::TrackedImage& image : *list) {
      if (image.referenceImageName != markerName) continue;
      // Changes only on a match, so it stays as it was until the marker is first reported.
      sceneName = image.referenceImageName;
      if (eng::SceneObject* placed = character.get())
        placed->transform().setPositionAndRotation(image.position, image.rotation);
      anchorContent();
    }
}

REGISTER_COMPONENT(AugmentedImageTracker, field("character", &AugmentedImageTracker::character),
                   field("markerName", &AugmentedImageTracker::markerName),
                   field("m_TrackedImageManager", &AugmentedImageTracker::m_TrackedImageManager),
                   field("ARCamera", &AugmentedImageTracker::ARCamera),
                   field("sceneName", &AugmentedImageTracker::sceneName));

}  // namespace arbook
