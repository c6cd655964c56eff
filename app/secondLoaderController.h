#pragma once
// Boot loader: reads the cached "wait" and "activity" words and loads the next boot scene.
#include <string>

#include "platform/engine/Component.h"

namespace arbook {

class secondLoaderController : public eng::Component {
 public:
  std::string sceneToLoad;
  std::string waitText;
  std::string activityText;

  void Awake() override;
  void Start() override;
};

}  // namespace arbook
