#pragma once
// Puts the localized instructions picture named like its scene object on its UI texture; when
// none is found for the language and country (or in English), the texture keeps its picture.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UITexture.h"

namespace arbook {

class InstructionsLocalizer : public eng::Component {
 public:
  eng::Ref<ui::UITexture> container;
  std::string currentInstructions;
  std::string currentCountry;

  void Awake() override;
  void Start() override;
};

}  // namespace arbook
