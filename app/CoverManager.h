#pragma once
// Puts the localized cover named like its scene object (from `folderName`) on its UI texture.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UITexture.h"

namespace arbook {

class CoverManager : public eng::Component {
 public:
  eng::Ref<ui::UITexture> currentTexture;
  std::string folderName;
  std::string currentHelpText;
  std::string sceneName;

  void Awake() override;
  void Start() override;
};

}  // namespace arbook
