#pragma once
// The builder's exit button picture: "SaveAndExit" while saving is possible, "Exit" otherwise
// (every "SaveAnd" is dropped from the object's name), looked up in `Folder`.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UITexture.h"

namespace arbook {

class TextExitButtonReplacer : public eng::Component {
 public:
  eng::Ref<ui::UITexture> currentTexture;
  std::string Folder;
  bool isSaveButton = false;

  void Awake() override;
  void SetTexture(bool canSave);

  // The picture name for an object name.
  static std::string pictureName(std::string objectName, bool canSave);
};

}  // namespace arbook
