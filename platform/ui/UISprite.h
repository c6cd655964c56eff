#pragma once
// A widget that shows one sprite of an atlas, by name. The atlas is looked up through its
// replacement chain on every use, so switching a reference atlas changes what every sprite shows.
// A Filled sprite shows `fillAmount` of itself (always 0..1: assigning clamps) in `fillDirection`.
#include <string>

#include "platform/engine/Ref.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIWidget.h"
#include "platform/ui/UnitInterval.h"

namespace arbook::ui {

enum class SpriteType { Simple, Sliced, Tiled, Filled };
enum class FillDirection { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class UISprite : public UIWidget {
 public:
  eng::Ref<UIAtlas> atlas;
  std::string spriteName;
  SpriteType type = SpriteType::Simple;
  FillDirection fillDirection = FillDirection::Radial360;
  UnitInterval fillAmount = 1.0f;
  bool invert = false;  // fill from the other end

  // The sprite the widget shows (from the end of the atlas's replacement chain), or null when the
  // atlas or the name is missing.
  const AtlasSprite* sprite() const;
  // The atlas resource the sprite comes from, or null.
  const SpriteAtlas* atlasData() const;
  bool isValid() const { return sprite() != nullptr; }

  // The sprite's size times the atlas's pixel size; the widget's size when there is no sprite.
  glm::vec2 naturalSize() const override;
};

}  // namespace arbook::ui

ARBOOK_ENUM(arbook::ui::SpriteType, {"Simple", arbook::ui::SpriteType::Simple},
            {"Sliced", arbook::ui::SpriteType::Sliced}, {"Tiled", arbook::ui::SpriteType::Tiled},
            {"Filled", arbook::ui::SpriteType::Filled})
ARBOOK_ENUM(arbook::ui::FillDirection, {"Horizontal", arbook::ui::FillDirection::Horizontal},
            {"Vertical", arbook::ui::FillDirection::Vertical},
            {"Radial90", arbook::ui::FillDirection::Radial90},
            {"Radial180", arbook::ui::FillDirection::Radial180},
            {"Radial360", arbook::ui::FillDirection::Radial360})
