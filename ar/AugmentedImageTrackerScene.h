// Shows content when its marker is reported: the meshes stay hidden until then, and the object
// follows the marker's pose.
#pragma once

#include <string>

#include "platform/ar/TrackedImageManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace arbook {

class AugmentedImageTrackerScene : public eng::Component {
 public:
  eng::Ref<eng::TrackedImageManager> m_TrackedImageManager;
  std::string markerName;
  bool tracked = false;

  void Start() override;
  void OnDestroy() override;

 private:
  void onTrackedImagesChanged(const eng::TrackedImagesChangedArgs& changes);
  void showMeshes(bool shown);
  eng::SubscriptionId subscription_ = 0;
};

}  // namespace arbook
