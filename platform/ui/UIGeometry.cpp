#include "platform/ui/UIGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Resources.h"
#include "platform/ui/BitmapFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"

namespace arbook::ui {

namespace {

using eng::UiVertex;
constexpr float kPi = 3.14159265358979f;

// A rectangle's corners and what they show: x0, y0 bottom-left to x1, y1 top-right.
struct Quad {
  glm::vec2 p0, p1;  // positions
  glm::vec2 t0, t1;  // texture coordinates
};

void appendQuad(const Quad& q, glm::vec4 color, std::vector<UiVertex>& out) {
  if (q.p1.x <= q.p0.x || q.p1.y <= q.p0.y) return;
  const UiVertex bl{{q.p0, 0}, q.t0, color}, tl{{q.p0.x, q.p1.y, 0}, {q.t0.x, q.t1.y}, color};
  const UiVertex tr{{q.p1, 0}, q.t1, color}, br{{q.p1.x, q.p0.y, 0}, {q.t1.x, q.t0.y}, color};
  out.insert(out.end(), {bl, tl, tr, bl, tr, br});
}

// Texture coordinates inside a quad at a position (the quad is axis-aligned).
glm::vec2 uvAt(const Quad& q, glm::vec2 p) {
  return q.t0 + (p - q.p0) / (q.p1 - q.p0) * (q.t1 - q.t0);
}

// A sprite's rectangle in its atlas picture as texture coordinates.
Quad spriteUv(const AtlasSprite& s, const eng::Texture& picture, glm::vec4 rect) {
  const float w = float(picture.width), h = float(picture.height);
  return {{rect.x, rect.y},
          {rect.z, rect.w},
          {float(s.x) / w, 1.0f - float(s.y + s.height) / h},
          {float(s.x + s.width) / w, 1.0f - float(s.y) / h}};
}

void appendSliced(const Quad& whole, const AtlasSprite& s, float pixelSize, glm::vec4 color,
                  std::vector<UiVertex>& out) {
  // Borders keep their size; the middle stretches. Borders wider than the widget shrink evenly.
  glm::vec4 border = glm::vec4(s.border) * pixelSize;  // left, bottom, right, top
  const glm::vec2 size = whole.p1 - whole.p0;
  if (border.x + border.z > size.x) border.x = border.z = size.x * 0.5f;
  if (border.y + border.w > size.y) border.y = border.w = size.y * 0.5f;
  const glm::vec2 uvPerPixel = (whole.t1 - whole.t0) / (glm::vec2(s.width, s.height) * pixelSize);
  const float xs[] = {whole.p0.x, whole.p0.x + border.x, whole.p1.x - border.z, whole.p1.x};
  const float ys[] = {whole.p0.y, whole.p0.y + border.y, whole.p1.y - border.w, whole.p1.y};
  const float us[] = {whole.t0.x, whole.t0.x + float(s.border.x) * pixelSize * uvPerPixel.x,
                      whole.t1.x - float(s.border.z) * pixelSize * uvPerPixel.x, whole.t1.x};
  const float vs[] = {whole.t0.y, whole.t0.y + float(s.border.y) * pixelSize * uvPerPixel.y,
                      whole.t1.y - float(s.border.w) * pixelSize * uvPerPixel.y, whole.t1.y};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      appendQuad({{xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}},
                 color, out);
}

// The sprite's picture repeated at its own size (times the atlas's pixel size) from the
// bottom-left corner; the tiles at the right and top edges are cut, not squeezed. Tiles smaller
// than a pixel are taken as one pixel, so a widget never asks for millions of them.
void appendTiled(const Quad& whole, const AtlasSprite& s, float pixelSize, glm::vec4 color,
                 std::vector<UiVertex>& out) {
  const glm::vec2 tile = glm::max(glm::vec2(s.width, s.height) * pixelSize, glm::vec2(1.0f));
  const glm::vec2 uvSize = whole.t1 - whole.t0;
  for (float y = whole.p0.y; y < whole.p1.y; y += tile.y)
    for (float x = whole.p0.x; x < whole.p1.x; x += tile.x) {
      const glm::vec2 p0{x, y}, p1 = glm::min(p0 + tile, whole.p1);
      const glm::vec2 share = (p1 - p0) / tile;
      appendQuad({p0, p1, whole.t0, whole.t0 + uvSize * share}, color, out);
    }
}

// The part of the quad between two angles (radians, counter-clockwise from +x) around a centre,
// as a fan of triangles.
void appendSector(const Quad& q, glm::vec2 centre, float from, float to, glm::vec4 color,
                  std::vector<UiVertex>& out) {
  if (to - from < 1e-5f) return;
  // The boundary point of the rectangle in a direction from the centre.
  auto edgePoint = [&](float angle) {
    const glm::vec2 d{std::cos(angle), std::sin(angle)};
    float t = 1e9f;
    if (d.x > 1e-6f) t = std::min(t, (q.p1.x - centre.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (q.p0.x - centre.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (q.p1.y - centre.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (q.p0.y - centre.y) / d.y);
    return centre + d * std::max(t, 0.0f);
  };
  std::vector<float> angles{from};
  const glm::vec2 corners[] = {q.p0, {q.p1.x, q.p0.y}, q.p1, {q.p0.x, q.p1.y}};
  for (const glm::vec2& c : corners) {
    if (c == centre) continue;
    float a = std::atan2(c.y - centre.y, c.x - centre.x);
    while (a < from) a += 2 * kPi;
    while (a - 2 * kPi >= from) a -= 2 * kPi;
    if (a > from && a < to) angles.push_back(a);
  }
  angles.push_back(to);
  std::sort(angles.begin(), angles.end());
  const UiVertex middle{{centre, 0}, uvAt(q, centre), color};
  for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
    if (angles[i + 1] - angles[i] < 1e-6f) continue;
    const glm::vec2 a = edgePoint(angles[i]), b = edgePoint(angles[i + 1]);
    out.push_back(middle);
    out.push_back({{b, 0}, uvAt(q, b), color});
    out.push_back({{a, 0}, uvAt(q, a), color});
  }
}

// Horizontal fills from the left, vertical from the bottom (from the other end when inverted).
// Radial90 turns clockwise around the bottom-left corner from the top edge, Radial180 around the
// bottom centre from the left, Radial360 around the centre from the top; inverted, they turn the
// other way.
void appendFilled(const Quad& q, FillDirection direction, float amount, bool invert,
                  glm::vec4 color, std::vector<UiVertex>& out) {
  if (amount <= 0) return;
  Quad part = q;
  switch (direction) {
    case FillDirection::Horizontal:
    case FillDirection::Vertical: {
      const int axis = direction == FillDirection::Horizontal ? 0 : 1;
      const float cut = q.p0[axis] + (q.p1[axis] - q.p0[axis]) * amount;
      if (!invert) {
        part.p1[axis] = cut;
      } else {
        part.p0[axis] = q.p1[axis] - (cut - q.p0[axis]);
      }
      part.t0 = uvAt(q, part.p0), part.t1 = uvAt(q, part.p1);
      return appendQuad(part, color, out);
    }
    case FillDirection::Radial90:
    case FillDirection::Radial180:
    case FillDirection::Radial360: {
      if (amount >= 1) return appendQuad(q, color, out);
      glm::vec2 centre = (q.p0 + q.p1) * 0.5f;
      float start = kPi / 2, sweep = 2 * kPi;  // from the top
      if (direction == FillDirection::Radial90) centre = q.p0, sweep = kPi / 2;
      if (direction == FillDirection::Radial180) centre.y = q.p0.y, start = kPi, sweep = kPi;
      const float turned = sweep * amount;
      // Clockwise means decreasing angles.
      if (!invert) return appendSector(q, centre, start - turned, start, color, out);
      const float end = start - sweep;  // the other end of the sweep
      return appendSector(q, centre, end, end + turned, color, out);
    }
  }
}

}  // namespace

void appendSprite(const UISprite& sprite, glm::vec4 color, WidgetGeometry& out) {
  const SpriteAtlas* atlas = sprite.atlasData();
  const AtlasSprite* s = sprite.sprite();
  if (!atlas || !s || !atlas->texture || atlas->texture->width <= 0) return;
  out.texture = atlas->texture;
  const Quad q = spriteUv(*s, *atlas->texture, sprite.localRect());
  switch (sprite.type) {
    case SpriteType::Sliced:
      return appendSliced(q, *s, atlas->pixelSize, color, out.vertices);
    case SpriteType::Filled:
      return appendFilled(q, sprite.fillDirection, sprite.fillAmount, sprite.invert, color,
                          out.vertices);
    case SpriteType::Tiled:
      return appendTiled(q, *s, atlas->pixelSize, color, out.vertices);
    case SpriteType::Simple:
      return appendQuad(q, color, out.vertices);
  }
}

void appendTexture(const UITexture& texture, glm::vec4 color, WidgetGeometry& out) {
  out.renderTexture = texture.renderTexture;
  if (!texture.renderTexture) out.texture = texture.mainTexture();
  if (!out.renderTexture && !out.texture) return;
  const glm::vec4 r = texture.localRect(), uv = texture.uvRect;
  appendQuad({{r.x, r.y}, {r.z, r.w}, {uv.x, uv.y}, {uv.x + uv.z, uv.y + uv.w}}, color,
             out.vertices);
}

float textLineWidth(const BitmapFont& font, std::u32string_view line, float scale, float spacingX) {
  float w = 0;
  for (std::size_t i = 0; i < line.size(); ++i)
    w += float(font.advance(line[i])) * scale + (i ? spacingX : 0.0f);
  return w;
}

void appendTextLine(const BitmapFont& font, std::u32string_view line, float scale, float spacingX,
                    float left, float top, glm::vec4 color, std::vector<UiVertex>& out,
                    const glm::vec4* clip) {
  if (!font.texture || font.texture->width <= 0) return;
  const float w = float(font.texture->width), h = float(font.texture->height);
  float pen = left;
  for (char32_t c : line) {
    if (const Glyph* g = font.glyph(c); g && g->width > 0 && g->height > 0) {
      const float x0 = pen + float(g->offset.x) * scale;
      const float y1 = top - float(g->offset.y) * scale;
      Quad q{{x0, y1 - float(g->height) * scale},
             {x0 + float(g->width) * scale, y1},
             {float(g->x) / w, 1.0f - float(g->y + g->height) / h},
             {float(g->x + g->width) / w, 1.0f - float(g->y) / h}};
      const bool inside = !clip || (q.p0.x >= clip->x - 0.5f && q.p1.x <= clip->z + 0.5f &&
                                    q.p0.y >= clip->y - 0.5f && q.p1.y <= clip->w + 0.5f);
      if (inside) appendQuad(q, color, out);
    }
    pen += float(font.advance(c)) * scale + spacingX;
  }
}

void appendLabel(const UILabel& label, glm::vec4 color, WidgetGeometry& out) {
  const BitmapFont* font = label.bitmapFont();
  if (!font || !font->texture || font->texture->width <= 0 || label.text.empty()) return;
  out.texture = font->texture;
  const float scale = float(label.fontSize) / float(font->size) * label.printScale();
  const float lineHeight = float(font->lineHeight) * scale + float(label.spacingY);
  const glm::vec4 rect = label.localRect();  // left, bottom, right, top
  const std::u32string text = decodeUtf8(label.text);

  // Lines split at line breaks, as measureText counts them.
  std::vector<std::u32string> lines(1);
  for (char32_t c : text) {
    if (c == U'\n')
      lines.emplace_back();
    else
      lines.back().push_back(c);
  }
  const glm::vec2 along = pivotOffset(label.pivot);
  TextAlignment align = label.alignment;
  if (align == TextAlignment::Automatic)
    align = along.x < 0.25f   ? TextAlignment::Left
            : along.x > 0.75f ? TextAlignment::Right
                              : TextAlignment::Center;
  const float blockHeight = lineHeight * float(lines.size()) - float(label.spacingY);
  // The block sits at the top, the middle or the bottom of the rectangle as the pivot does.
  float top = rect.w - (rect.w - rect.y - blockHeight) * (1.0f - along.y);
  const bool clamp = label.overflow == Overflow::ClampContent;
  for (const std::u32string& line : lines) {
    const float width = textLineWidth(*font, line, scale, float(label.spacingX));
    const float left = align == TextAlignment::Right    ? rect.z - width
                       : align == TextAlignment::Center ? (rect.x + rect.z - width) * 0.5f
                                                        : rect.x;
    appendTextLine(*font, line, scale, float(label.spacingX), left, top, color, out.vertices,
                   clamp ? &rect : nullptr);
    top -= lineHeight;
  }
}

WidgetGeometry widgetGeometry(const UIWidget& widget, glm::vec4 color) {
  WidgetGeometry out;
  if (auto* sprite = dynamic_cast<const UISprite*>(&widget))
    appendSprite(*sprite, color, out);
  else if (auto* label = dynamic_cast<const UILabel*>(&widget))
    appendLabel(*label, color, out);
  else if (auto* texture = dynamic_cast<const UITexture*>(&widget))
    appendTexture(*texture, color, out);
  return out;
}

}  // namespace arbook::ui
