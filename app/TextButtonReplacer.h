#pragma once
// Gives a button its localized text picture: the picture named like its scene object in `Folder`.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UITexture.h"

namespace arbook {

class TextButtonReplacer : public eng::Component {
 public:
  eng::Ref<ui::UITexture> currentTexture;
  std::string Folder;

  void Awake() override;
  void Start() override;
};

}  // namespace arbook
