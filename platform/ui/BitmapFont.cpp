/*
 * Turns a font's JSON description into a BitmapFont and looks up its glyphs. The load function
 * reads the document, parseBitmapFont checks and copies its values, and the picture is attached
 * last. The parsing helpers report bad input by throwing, and load turns a thrown std::exception
 * into a log entry and a null result, so a half-read font is not returned. decodeUtf8 stands
 * apart: it turns text into the code points that glyph and advance take.
 */
#include "platform/ui/BitmapFont.h"

#include <fstream>
#include <stdexcept>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/JsonDocument.h"
#include "platform/engine/Log.h"
#include "platform/ui/ResourcePicture.h"

namespace arbook::ui {

using nlohmann::json;

// The pointer leads into the font's own map, so it is valid only while that entry exists; a code
// point without an entry gives null.
const Glyph* BitmapFont::glyph(std::uint32_t codePoint) const {
  auto it = glyphs.find(codePoint);
  return it == glyphs.end() ? nullptr : &it->second;
}

int BitmapFont::advance(std::uint32_t codePoint) const {
  const Glyph* g = glyph(codePoint);
  // Integer division: a size of 15 gives a missing glyph an advance of 7.
  return g ? g->advance : size / 2;
}

namespace {

// A whole number that an int holds; `what` names it in the error.
int wholeNumber(const json& v, const std::string& what) {
  if (!v.is_number_integer()) throw std::runtime_error(what + " must hold whole numbers");
  try {
    return eng::fittingNumber<int>(v);
  } catch (const eng::FieldError& e) {
    // Rethrown with the name in front, so the log tells which value did not fit.
    throw std::runtime_error(what + ": " + e.what());
  }
}

int positiveInt(const json& d, const char* key, int fallback) {
  // This test must come first, because operator[] on a const json must not be given an absent key.
  if (!d.contains(key)) return fallback;
  if (!d[key].is_number_integer() || wholeNumber(d[key], key) <= 0)
    throw std::runtime_error(std::string(key) + " must be a positive whole number");
  return d[key].get<int>();
}

// Demands exactly n elements, so callers can index the result without checking its size.
std::vector<int> ints(const json& j, std::size_t n, const std::string& what) {
  if (!j.is_array() || j.size() != n)
    throw std::runtime_error(what + " must be an array of " + std::to_string(n) + " whole numbers");
  std::vector<int> out;
  for (const json& v : j) {
    out.push_back(wholeNumber(v, what));
  }
  return out;
}

}  // namespace

BitmapFont parseBitmapFont(const json& d, const std::string& name) {
  if (!d.is_object()) throw std::runtime_error("a font description is a JSON object");
  BitmapFont font;
  font.name = name;
  font.size = positiveInt(d, "size", 16);
  // Falls back to the size just read, so the size must be parsed first: size 32 without a
  // lineHeight gives 32.
  font.lineHeight = positiveInt(d, "lineHeight", font.size);
  const json& list = d.value("glyphs", json::array());
  if (!list.is_array()) throw std::runtime_error("glyphs must be an array");
  for (const json& g : list) {
    if (!g.is_object() || !g.contains("id") || !g["id"].is_number_integer() ||
        g["id"].get<long long>() < 0)
      throw std::runtime_error("every glyph needs an id (a code point)");
    auto id = static_cast<std::uint32_t>(g["id"].get<long long>());
    std::string what = "glyph " + std::to_string(id);
    Glyph glyph;
    // A missing rect becomes a JSON null, which ints refuses with an error naming the glyph.
    std::vector<int> rect = ints(g.value("rect", json()), 4, "rect of " + what);
    glyph.x = rect[0], glyph.y = rect[1], glyph.width = rect[2], glyph.height = rect[3];
    if (g.contains("offset")) {
      std::vector<int> o = ints(g["offset"], 2, "offset of " + what);
      glyph.offset = {o[0], o[1]};
    }
    if (!g.contains("advance") || !g["advance"].is_number_integer())
      throw std::runtime_error(what + " needs a whole-number advance");
    glyph.advance = wholeNumber(g["advance"], what + " advance");
    // A repeated id replaces the earlier glyph.
    font.glyphs[id] = glyph;
  }
  return font;
}

std::u32string decodeUtf8(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    auto c = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that cannot
    // start a sequence.
    int extra = c < 0x80           ? 0
                : (c >> 5) == 0x6  ? 1
                : (c >> 4) == 0xE  ? 2
                : (c >> 3) == 0x1E ? 3
                                   : -1;
    // Also catches a sequence cut off by the end of the text, so the loop below stays within
    // bounds.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    // Keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. E2 82 AC starts as
    // 2, becomes 0x82, then 0x20AC.
    std::uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (next & 0x3F);
    }
    if (!ok) {
      out.push_back(U'\uFFFD');
      // Skips only the lead byte, so a valid character right after a broken sequence is still
      // decoded.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

}  // namespace arbook::ui

namespace eng {

std::shared_ptr<arbook::ui::BitmapFont> ResourceKind<arbook::ui::BitmapFont>::load(
    const std::filesystem::path& file) {
  try {
    nlohmann::json d = readJsonDocument(file);
    auto font = std::make_shared<arbook::ui::BitmapFont>(
        arbook::ui::parseBitmapFont(d, file.stem().string()));
    // Null when no texture is named and no PNG of the same name exists; the font still loads then.
    font->texture = arbook::ui::loadPictureBeside(file, d);
    return font;
  } catch (const std::exception& e) {
    Log::error("Font " + file.string() + ": " + e.what());
    return nullptr;
  }
}

}  // namespace eng
