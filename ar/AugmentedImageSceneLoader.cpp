/*
 * Turns a tracked marker into a scene change. Awake prepares the text for the activity indicator,
 * Start records the current scene and subscribes to the tracking manager, and each report then
 * passes through onTrackedImagesChanged to OnLoadScene. The isLoading flag joins the last two and
 * is not cleared here.
 */
#include "ar/AugmentedImageSceneLoader.h"

#include "app/shared/LocalizationMaster.h"
#include "app/shared/NativeDialogController.h"
#include "ar/ArPlacement.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/render/Camera.h"

namespace arbook {

void AugmentedImageSceneLoader::Awake() {
  if (eng::Camera* main = eng::Camera::main()) ARCamera = main->sceneObject();
  LocalizationMaster::SetText("loading");
  // SetText leaves its result in the shared LocalizedText, so it is copied before another call can
  // replace it.
  loading = LocalizationMaster::LocalizedText;
}

void AugmentedImageSceneLoader::Start() {
  // Overwrites any stored value; the comparison in the callback needs the real scene name to
  // ignore this scene's own marker.
  sceneName = eng::engine().activeSceneName();
  m_TrackedImageManager = trackedImageManager(m_TrackedImageManager);
  if (eng::TrackedImageManager* manager = m_TrackedImageManager.get())
    subscription_ = manager->trackedImagesChanged.add(
        [this](const eng::TrackedImagesChangedArgs& changes) { onTrackedImagesChanged(changes); });
}

void AugmentedImageSceneLoader::OnDestroy() {
  // The callback holds `this`, so it must be removed before the component goes. The manager may
  // already be gone.
  if (eng::TrackedImageManager* manager = m_TrackedImageManager.get())
    manager->trackedImagesChanged.remove(subscription_);
  subscription_ = 0;
}

// Only the updated list counts: an image is first reported added, and loads once it is seen
// tracking on a later frame.
void AugmentedImageSceneLoader::onTrackedImagesChanged(
    const eng::TrackedImagesChangedArgs& changes) {
  // In scene Fox, with Fox and Owl both tracking, Fox is skipped and Owl loads; images after it
  // find isLoading set.
  for (const eng::TrackedImage& image : changes.updated)
    if (image.referenceImageName != sceneName && !isLoading &&
        image.trackingState == eng::TrackingState::Tracking)
      OnLoadScene(image.referenceImageName);
}

void AugmentedImageSceneLoader::OnLoadScene(std::string sceneToLoad) {
  // Set before the load starts, since reports can still arrive while it runs.
  isLoading = true;
  NativeDialogController::ShowActivity("", loading);
  eng::engine().loadSceneAsync(sceneToLoad);
}

REGISTER_COMPONENT(AugmentedImageSceneLoader,
                   field("ARCamera", &AugmentedImageSceneLoader::ARCamera),
                   field("m_TrackedImageManager",
                         &AugmentedImageSceneLoader::m_TrackedImageManager),
                   field("sceneName", &AugmentedImageSceneLoader::sceneName),
                   field("isLoading", &AugmentedImageSceneLoader::isLoading),
                   field("loading", &AugmentedImageSceneLoader::loading),
                   handler("OnLoadScene", &AugmentedImageSceneLoader::OnLoadScene));

}  // namespace arbook
