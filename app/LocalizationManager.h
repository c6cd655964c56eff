#pragma once
// Puts the localized help picture of its scene on its UI texture: the picture is chosen by the
// active scene's name and looked up in `folderName` (Text/<language>/<country>/<folder>/...).
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UITexture.h"

namespace arbook {

class LocalizationManager : public eng::Component {
 public:
  eng::Ref<ui::UITexture> currentTexture;
  std::string folderName;
  std::string currentHelpText;
  std::string sceneName;

  void Awake() override;
  void Start() override;

  // The help picture of a scene: first match wins.
  static std::string helpPictureFor(const std::string& scene, const std::string& objectName);

 protected:
  virtual std::string pictureName() const;
};

}  // namespace arbook
