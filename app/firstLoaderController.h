#pragma once
// Boot loader: resolves the localized "wait" and "activity" texts for the remembered country
// ("GB" when none is remembered) and loads the next boot scene.
#include <string>

#include "platform/engine/Component.h"

namespace arbook {

class firstLoaderController : public eng::Component {
 public:
  std::string sceneToLoad;
  std::string currentCountry;
  std::string waitText;
  std::string activityText;

  void Awake() override;
  void Start() override;
};

}  // namespace arbook
