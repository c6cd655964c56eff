#pragma once
// The loader of a boot scene. In the first scene of a start (isFirstScene) it also sets the alert
// theme, shows the activity indicator with the localized "loading" text, deletes the per-creature
// help markers and loads the platform's variant of its target: sceneName followed by "Android".
#include <string>

#include "platform/engine/Component.h"

namespace arbook {

class SceneLoader : public eng::Component {
 public:
  std::string sceneName;
  bool isFirstScene = false;

  void Awake() override;
  void Start() override;

  // The help markers deleted at every start, in this order.
  static const char* const kHelpMarkers[12];

 private:
  std::string loadingText;
};

}  // namespace arbook
