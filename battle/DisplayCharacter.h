#pragma once
// One item of the character carousel: the character's name and thumbnail.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITexture.h"

namespace arbook {

class DisplayCharacter : public eng::Component {
 public:
  eng::Ref<ui::UILabel> charName;
  eng::Ref<ui::UITexture> thumb;
  int index = 0;

  // Name on the label, the picture "Characters/Thumbs/" + thumbPath on the texture.
  void SetCharacter(const std::string& characterName, const std::string& thumbPath, int itemIndex);

  // The thumbnail at "Characters/Thumbs/" + thumbPath; nothing for a path that leaves the folder.
  static std::shared_ptr<const eng::Texture> LoadThumb(const std::string& thumbPath);
};

}  // namespace arbook
