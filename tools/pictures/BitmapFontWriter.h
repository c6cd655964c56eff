#pragma once
// Renders the glyphs of a set of code points from a typeface into a bitmap font: NAME.png (white
// glyphs, coverage as alpha) and NAME.json with each glyph's rectangle and advance.
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "Typeface.h"

namespace arbook::pictures {

void writeBitmapFont(const std::filesystem::path& folder, const std::string& name,
                     const Typeface& face, int size, const std::set<std::uint32_t>& codePoints);

// The code points of UTF-8 text.
std::set<std::uint32_t> codePointsOf(const std::string& text);
std::string utf8(std::uint32_t codePoint);

}  // namespace arbook::pictures
