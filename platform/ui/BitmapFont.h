#pragma once
// A bitmap font resource: glyph rectangles in a picture and their metrics. Loaded by path without
// extension (Resources::load<ui::BitmapFont>("Wayfarer_TEXT/English/GB/Font/Font")) from a JSON
// description beside its PNG:
//   {"texture": "Font", "size": 32, "lineHeight": 36,
//    "glyphs": [{"id": 65, "rect": [x, y, width, height], "offset": [x, y], "advance": 20}]}
// `id` is the Unicode code point. Text is measured in the font's own size and scaled to a label's.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/engine/Resources.h"

namespace arbook::ui {

struct Glyph {
  int x = 0, y = 0, width = 0, height = 0;
  glm::ivec2 offset{0};
  int advance = 0;
};

struct BitmapFont {
  std::string name;
  std::shared_ptr<const eng::Texture> texture;
  int size = 16;
  int lineHeight = 16;
  std::map<std::uint32_t, Glyph> glyphs;

  const Glyph* glyph(std::uint32_t codePoint) const;
  // Advance of a code point in the font's own size; a missing glyph advances by half the size.
  int advance(std::uint32_t codePoint) const;
};

BitmapFont parseBitmapFont(const nlohmann::json& description, const std::string& name);

// The code points of UTF-8 text (a malformed byte reads as U+FFFD).
std::u32string decodeUtf8(std::string_view text);

}  // namespace arbook::ui

template <>
struct eng::ResourceKind<arbook::ui::BitmapFont> {
  static std::vector<std::string> extensions() { return {".json"}; }
  static std::shared_ptr<arbook::ui::BitmapFont> load(const std::filesystem::path& file);
};
