#pragma once
// Switches the reference font to the reader's language and country: the font `AtlasName` from
// Wayfarer_TEXT/<language>/<country>/Font/, else the English one of Wayfarer_TEXT/English/GB/Font/.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UIFont.h"

namespace arbook {

class AtlasFontSwitchController : public eng::Component {
 public:
  eng::Ref<ui::UIFont> ReferenceAtlas;  // the reference font
  std::string ReplacementAtlas;         // resource path of the font switched to ("" for none)
  std::string AtlasName = "Font";
  std::string CurrentCountry;

  void Awake() override;
};

}  // namespace arbook
