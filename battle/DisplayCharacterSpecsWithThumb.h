#pragma once
// A stats panel with the character's thumbnail; it can show the stored chosen character by itself.
#include "battle/DisplayCharacterSpecs.h"
#include "platform/ui/UITexture.h"

namespace arbook {

class DisplayCharacterSpecsWithThumb : public DisplayCharacterSpecs {
 public:
  eng::Ref<ui::UITexture> thumb;
  bool autoLoadFromStoredSettings = false;

  void Start() override;
  void SetCharacterSpec(const Parameters& character) override;
};

}  // namespace arbook
