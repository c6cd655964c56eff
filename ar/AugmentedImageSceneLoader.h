// In the AR camera scene (and any scene that carries it): the first marker the session reports
// as tracking whose name is not the current scene's opens the scene of that name, with the
// activity indicator showing the localized "loading" text. Once a load has started this scene
// reacts to no further marker.
#pragma once

#include <string>

#include "platform/ar/TrackedImageManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace arbook {

class AugmentedImageSceneLoader : public eng::Component {
 public:
  eng::ObjectRef ARCamera;
  eng::Ref<eng::TrackedImageManager> m_TrackedImageManager;
  std::string sceneName;
  bool isLoading = false;
  std::string loading;

  void OnLoadScene(std::string sceneToLoad);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void onTrackedImagesChanged(const eng::TrackedImagesChangedArgs& changes);
  eng::SubscriptionId subscription_ = 0;
};

}  // namespace arbook
