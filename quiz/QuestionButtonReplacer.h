#pragma once
// A fixed picture of the quiz panel (a button, an intro page, a prompt) in the device's language:
// "Quiz/<language>/<Folder>/<object name>", else the English one; neither leaves no picture.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"
#include "platform/ui/UITexture.h"

namespace arbook {

class QuestionButtonReplacer : public eng::Component {
 public:
  std::string Folder;
  eng::Ref<ui::UITexture> currentTexture;
  std::shared_ptr<const eng::Texture> localizedTexture;

  void Awake() override;
  void Start() override;

  static std::vector<std::string> picturePaths(const std::string& language,
                                               const std::string& folder, const std::string& name);
};

}  // namespace arbook
