// The image tracking manager: tracks the images of its reference library and raises
// tracked-images-changed on the main thread once a frame while anything changes. It sits on the
// session origin (the AR camera's parent), where components find it from the main camera.
#pragma once

#include <string>
#include <vector>

#include "platform/ar/TrackedImage.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace eng {

class TrackedImageManager : public Component {
 public:
  // Content path of the reference library file (a list of named pictures with their widths).
  std::string referenceLibrary = "markers/library";

  Event<const TrackedImagesChangedArgs&> trackedImagesChanged;

  void setReferenceLibrary(const std::string& library) { referenceLibrary = library; }

  // The images currently known, with their latest state and world pose.
  const std::vector<TrackedImage>& trackables() const { return trackables_; }

  // The manager on the main camera's object or one of its parents, or null.
  static TrackedImageManager* ofMainCamera();

  // Raises the event (the AR system calls it with world poses).
  void deliver(const TrackedImagesChangedArgs& changes);

  void OnDestroy() override { trackedImagesChanged.clear(); }

 private:
  std::vector<TrackedImage> trackables_;
};

}  // namespace eng
