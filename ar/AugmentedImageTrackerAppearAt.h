// Places content on a marker by moving the session origin, so the content itself never moves:
// the object appears at the marker's position, upright, and its first child takes the marker's
// rotation.
#pragma once

#include <string>

#include "platform/ar/ArSessionOrigin.h"
#include "platform/ar/TrackedImageManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace arbook {

class AugmentedImageTrackerAppearAt : public eng::Component {
 public:
  eng::Ref<eng::ArSessionOrigin> sessionOrigin;
  eng::Ref<eng::TrackedImageManager> m_TrackedImageManager;
  std::string markerName;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void onTrackedImagesChanged(const eng::TrackedImagesChangedArgs& changes);
  void appearAt(glm::vec3 position);
  eng::SubscriptionId subscription_ = 0;
};

}  // namespace arbook
