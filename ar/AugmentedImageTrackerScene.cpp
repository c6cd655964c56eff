/*
 * Moves its own object to one marker's pose and switches the mesh renderers beneath it. Without a
 * session Start shows the meshes, places the object upright in front of the camera and does not
 * subscribe. With one it subscribes and hides the meshes, leaving pose and visibility to the
 * reports that follow.
 */
#include "ar/AugmentedImageTrackerScene.h"

#include "ar/ArPlacement.h"
#include "platform/ar/ArSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/render/Camera.h"

namespace arbook {

// Switches the renderers and not the object, so this component stays active and goes on receiving
// reports while hidden. Renderers on inactive children are switched too.
void AugmentedImageTrackerScene::showMeshes(bool shown) {
  for (eng::MeshRenderer* renderer : meshRenderersIn(sceneObject())) renderer->setEnabled(shown);
}

void AugmentedImageTrackerScene::Start() {
  if (!eng::arSessionAvailable()) {
    showMeshes(true);
    eng::Camera* main = eng::Camera::main();
    transform().setPositionAndRotation(
        inFrontOfCamera(main ? eng::ObjectRef(main->sceneObject()) : eng::ObjectRef()),
        glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return;
  }
  m_TrackedImageManager = trackedImageManager(m_TrackedImageManager);
  if (eng::TrackedImageManager* manager = m_TrackedImageManager.get())
    subscription_ = manager->trackedImagesChanged.add(
        [this](const eng::TrackedImagesChangedArgs& changes) { onTrackedImagesChanged(changes); });
  showMeshes(false);
}

void AugmentedImageTrackerScene::OnDestroy() {
  // The subscription captures `this`, so it has to end with the component; the manager may have
  // gone first.
  if (eng::TrackedImageManager* manager = m_TrackedImageManager.get())
    manager->trackedImagesChanged.remove(subscription_);
  subscription_ = 0;
}

void AugmentedImageTrackerScene::onTrackedImagesChanged(
    const eng::TrackedImagesChangedArgs& changes) {
  for (const auto* list : {&changes.added, &changes.updated, &changes.removed})
    for (const eng::TrackedImage& image : *list) {
      if (image.referenceImageName != markerName) continue;
      eng::Log::info("MARKER WITH EAGLE FOUND!!!!");
      if (!tracked && image.trackingState != eng::TrackingState::Tracking) {
        showMeshes(true);
        tracked = true;
      } else if (tracked) {
        showMeshes(true);
        tracked = false;
      }
      // Runs for each matching entry of the three lists, whatever its tracking state, so the last
      // match in a report sets the pose.
      transform().setPositionAndRotation(image.position, image.rotation);
    }
}

REGISTER_COMPONENT(AugmentedImageTrackerScene,
                   field("m_TrackedImageManager",
                         &AugmentedImageTrackerScene::m_TrackedImageManager),
                   field("markerName", &AugmentedImageTrackerScene::markerName),
                   field("tracked", &AugmentedImageTrackerScene::tracked));

}  // namespace arbook
