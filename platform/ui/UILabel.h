#pragma once
// A widget that shows text in a font (through the font's replacement chain) at `fontSize` pixels.
// How the text and the rectangle fit together is `overflow`: ResizeFreely makes the rectangle the
// printed size, ResizeHeight only its height, ShrinkContent scales the text down to fit, and
// ClampContent cuts what does not fit. Setting the text with setText() lets the rectangle follow.
#include <string>

#include "platform/engine/Ref.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIWidget.h"

namespace arbook::ui {

enum class Overflow { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };
enum class TextAlignment { Automatic, Left, Center, Right, Justified };

class UILabel : public UIWidget {
 public:
  std::string text;
  eng::Ref<UIFont> font;
  int fontSize = 16;
  Overflow overflow = Overflow::ShrinkContent;
  TextAlignment alignment = TextAlignment::Automatic;
  int spacingX = 0;
  int spacingY = 0;

  void setText(std::string value);
  // The size of the text as printed at `fontSize`, before any shrinking.
  glm::vec2 printedSize() const;
  // The scale ShrinkContent prints at (1 when the text fits or for the other modes).
  float printScale() const;
  // The font that measures the text (end of the replacement chain), or null.
  const BitmapFont* bitmapFont() const;

  glm::vec2 naturalSize() const override { return printedSize(); }
  // Rounds the position; ResizeFreely takes the printed size, ResizeHeight the printed height.
  void makePixelPerfect() override;

 private:
  void fitToText();
};

}  // namespace arbook::ui

ARBOOK_ENUM(arbook::ui::Overflow, {"ShrinkContent", arbook::ui::Overflow::ShrinkContent},
            {"ClampContent", arbook::ui::Overflow::ClampContent},
            {"ResizeFreely", arbook::ui::Overflow::ResizeFreely},
            {"ResizeHeight", arbook::ui::Overflow::ResizeHeight})
ARBOOK_ENUM(arbook::ui::TextAlignment, {"Automatic", arbook::ui::TextAlignment::Automatic},
            {"Left", arbook::ui::TextAlignment::Left},
            {"Center", arbook::ui::TextAlignment::Center},
            {"Right", arbook::ui::TextAlignment::Right},
            {"Justified", arbook::ui::TextAlignment::Justified})
