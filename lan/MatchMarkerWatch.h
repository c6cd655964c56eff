#pragma once
// Tells the match controller when this device's page marker is found and lost: the image named
// `markerName` is found when the AR session tracks it, and lost when it is removed or its tracking
// drops to limited or none. Only changes are reported.
#include <string>

#include "lan/LANARController.h"
#include "platform/ar/TrackedImageManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace arbook {

class MatchMarkerWatch : public eng::Component {
 public:
  std::string markerName = "StickInsect";
  eng::Ref<LANARController> controller;
  eng::Ref<eng::TrackedImageManager> m_TrackedImageManager;

  void Start() override;
  void OnDestroy() override;

  bool markerTracked() const { return tracked_; }

 private:
  void onTrackedImagesChanged(const eng::TrackedImagesChangedArgs& changes);
  void report(bool tracked);

  bool tracked_ = false;
  eng::SubscriptionId subscription_ = 0;
};

}  // namespace arbook
