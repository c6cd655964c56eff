// In a creature scene: puts the creature (`character`) on its marker page whenever the session
// reports that marker, and points the content's MarkerAnchor at it. Without an AR session the
// creature stands in front of the camera instead.
#pragma once

#include <string>

#include "platform/ar/TrackedImageManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace arbook {

class AugmentedImageTracker : public eng::Component {
 public:
  eng::ObjectRef character;
  std::string markerName;
  eng::Ref<eng::TrackedImageManager> m_TrackedImageManager;
  eng::ObjectRef ARCamera;
  std::string sceneName;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void onTrackedImagesChanged(const eng::TrackedImagesChangedArgs& changes);
  void anchorContent();
  eng::SubscriptionId subscription_ = 0;
};

}  // namespace arbook
