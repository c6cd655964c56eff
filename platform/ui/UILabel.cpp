/*
 * Measures a label's text and makes the rectangle or the print scale agree with it. printedSize()
 * is the shared measurement: printScale() compares it with the rectangle and leaves the rectangle
 * alone, while fitToText() resizes the rectangle to it. Writing `text` directly skips that fit, so
 * go through setText() when the rectangle must follow.
 */
#include "platform/ui/UILabel.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Registry.h"

namespace arbook::ui {

const BitmapFont* UILabel::bitmapFont() const {
  UIFont* f = font.get();
  return f ? f->resolved() : nullptr;
}

glm::vec2 UILabel::printedSize() const {
  return measureText(bitmapFont(), text, fontSize, spacingX, spacingY);
}

float UILabel::printScale() const {
  if (overflow != Overflow::ShrinkContent) return 1.0f;
  glm::vec2 size = printedSize();
  float scale = 1.0f;
  // Both axes share the smaller ratio, which keeps the glyphs' proportions: text of 200 by 30 in a
  // rectangle of 100 by 20 gives min(0.5, 0.67) = 0.5.
  if (size.x > static_cast<float>(width) && size.x > 0)
    scale = std::min(scale, static_cast<float>(width) / size.x);
  if (size.y > static_cast<float>(height) && size.y > 0)
    scale = std::min(scale, static_cast<float>(height) / size.y);
  return scale;
}

void UILabel::fitToText() {
  glm::vec2 size = printedSize();
  // Sizes round up, so a printed width of 40.2 gets 41 pixels; the shrinking and clamping modes
  // keep their rectangle.
  if (overflow == Overflow::ResizeFreely)
    setDimensions(static_cast<int>(std::ceil(size.x)), static_cast<int>(std::ceil(size.y)));
  else if (overflow == Overflow::ResizeHeight)
    setDimensions(width, static_cast<int>(std::ceil(size.y)));
}

void UILabel::setText(std::string value) {
  text = std::move(value);
  fitToText();
}

void UILabel::makePixelPerfect() {
  glm::vec3 p = transform().localPosition();
  transform().setLocalPosition({std::round(p.x), std::round(p.y), p.z});
  fitToText();
}

REGISTER_COMPONENT_DERIVED(UILabel, UIWidget, field("text", &UILabel::text),
                           field("font", &UILabel::font), field("fontSize", &UILabel::fontSize),
                           field("overflow", &UILabel::overflow),
                           field("alignment", &UILabel::alignment),
                           field("spacingX", &UILabel::spacingX),
                           field("spacingY", &UILabel::spacingY),
                           handler("SetText", &UILabel::setText))

}  // namespace arbook::ui
