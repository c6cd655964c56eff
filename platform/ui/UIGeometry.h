#pragma once
// What a widget looks like as triangles: sprites (simple, sliced, tiled as simple, filled in
// every direction), label glyphs and UI textures, in the widget's local space with texture
// coordinates (v = 0 at a picture's bottom row) and the widget's colour. The UI kit's draw
// contributor places them in the world and batches them per camera.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/render/DrawList.h"

namespace arbook::ui {

class UIWidget;
class UISprite;
class UILabel;
class UITexture;

struct WidgetGeometry {
  std::shared_ptr<const eng::Texture> texture;
  int renderTexture = 0;
  std::vector<eng::UiVertex> vertices;  // three a triangle, local space
};

// Empty geometry for a widget that shows nothing (a plain widget, a sprite without its atlas, a
// label without text).
WidgetGeometry widgetGeometry(const UIWidget& widget, glm::vec4 color);

struct BitmapFont;

// One line of text in a font, its glyphs' top-left corners hanging from `top` starting at `left`,
// scaled from the font's size; glyphs outside `clip` (left, bottom, right, top), when given, are
// left out.
void appendTextLine(const BitmapFont& font, std::u32string_view line, float scale, float spacingX,
                    float left, float top, glm::vec4 color, std::vector<eng::UiVertex>& out,
                    const glm::vec4* clip = nullptr);
float textLineWidth(const BitmapFont& font, std::u32string_view line, float scale,
                    float spacingX = 0);

// The pieces, for tests of their shapes.
void appendSprite(const UISprite& sprite, glm::vec4 color, WidgetGeometry& out);
void appendLabel(const UILabel& label, glm::vec4 color, WidgetGeometry& out);
void appendTexture(const UITexture& texture, glm::vec4 color, WidgetGeometry& out);

}  // namespace arbook::ui
