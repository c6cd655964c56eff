/*
 * Keeps the list of tracked images in step with each batch of changes and then passes the batch on
 * to the event's listeners.
 */
#include "platform/ar/TrackedImageManager.h"

#include <algorithm>

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"

namespace eng {

TrackedImageManager* TrackedImageManager::ofMainCamera() {
  Camera* main = Camera::main();
  return main ? main->getComponentInParent<TrackedImageManager>(true) : nullptr;
}

void TrackedImageManager::deliver(const TrackedImagesChangedArgs& changes) {
  // Images are matched by name alone, so an update for a name not yet listed adds it, and a
  // repeated add replaces the entry instead of duplicating it.
  auto upsert = [this](const TrackedImage& image) {
    auto it = std::find_if(trackables_.begin(), trackables_.end(), [&](const TrackedImage& t) {
      return t.referenceImageName == image.referenceImageName;
    });
    if (it == trackables_.end())
      trackables_.push_back(image);
    else
      *it = image;
  };
  for (const TrackedImage& image : changes.added) upsert(image);
  for (const TrackedImage& image : changes.updated) upsert(image);
  for (const TrackedImage& image : changes.removed)
    std::erase_if(trackables_, [&](const TrackedImage& t) {
      return t.referenceImageName == image.referenceImageName;
    });
  // Raised last, so handlers that read trackables() already see this batch applied.
  trackedImagesChanged.raise(changes);
}

REGISTER_COMPONENT(TrackedImageManager,
                   field("referenceLibrary", &TrackedImageManager::referenceLibrary));

}  // namespace eng
