/*
 * Draws each code point into a cell of its own, has the cells packed like sprites, and turns the
 * packer's description into a font description. Cells are named by their decimal code point, which
 * is how a packed rectangle finds its glyph and advance again. The packer's JSON and the font's
 * JSON have the same path, so the first must be read before the second replaces it.
 */
#include "BitmapFontWriter.h"

#include <fstream>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>
#include <opencv2/imgproc.hpp>

#include "AtlasPacker.h"

namespace arbook::pictures {

namespace fs = std::filesystem;

// Splits the value into groups of six bits behind a lead byte that tells the length: U+00E9
// becomes C3 A9, and U+AC00 becomes EA B0 80.
std::string utf8(std::uint32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

// Expects well-formed UTF-8. Repeated characters are kept once, and control characters such as
// line breaks are left out.
std::set<std::uint32_t> codePointsOf(const std::string& text) {
  std::set<std::uint32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The lead byte tells how many bytes follow, and the mask on the next line removes its length
    // bits. For C3 A9 that leaves 3, then 3 * 64 + 0x29 = 0xE9.
    int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    std::uint32_t cp = extra == 0 ? c : extra == 1 ? c & 0x1F : extra == 2 ? c & 0x0F : c & 0x07;
    for (int k = 1; k <= extra && i + k < text.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    if (cp >= 0x20) out.insert(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

void writeBitmapFont(const fs::path& folder, const std::string& name, const Typeface& face,
                     int size, const std::set<std::uint32_t>& codePoints) {
  // At size 40 a cell is 50 high with its baseline at row 40, which leaves 10 rows for descenders.
  const int lineHeight = size * 5 / 4;
  const int ascent = size;  // baseline of every cell
  std::vector<NamedPicture> cells;
  nlohmann::json glyphs = nlohmann::json::array();
  std::map<std::string, int> advances;
  for (std::uint32_t cp : codePoints) {
    const std::string text = utf8(cp);
    cv::Size measured = face.measure(text, size);
    // The advance is what the glyph adds between two others, so side bearings count too.
    const int advance =
        std::max(1, face.measure("i" + text + "i", size).width - face.measure("ii", size).width);
    // One spare column on each side gives smoothed edges room. The glyph starts at x = 1, and the
    // offset of -1 in the description takes that column back.
    cv::Mat cell(lineHeight, advance + 2, CV_8UC3, cv::Scalar(0, 0, 0));
    if (cp != ' ') face.draw(cell, text, {1, ascent - measured.height}, size, {255, 255, 255});
    // Colour is white throughout and only alpha varies. White drawn on black has a grey value
    // equal to its coverage, so that becomes the alpha channel.
    cv::Mat coverage, bgra(cell.size(), CV_8UC4, cv::Scalar(255, 255, 255, 0));
    cv::cvtColor(cell, coverage, cv::COLOR_BGR2GRAY);
    cv::Mat channels[4];
    cv::split(bgra, channels);
    channels[3] = coverage;
    cv::merge(channels, 4, bgra);
    // Cells are equally tall and the set is sorted, so the packer's stable sort keeps them in code
    // point order.
    cells.push_back({std::to_string(cp), bgra});
    advances[std::to_string(cp)] = advance;
  }
  // The glyph cells are packed like sprites; the atlas description gives their rectangles.
  writeAtlas(folder, name, cells);
  std::ifstream in(folder / (name + ".json"));
  nlohmann::json packed = nlohmann::json::parse(in);
  for (const nlohmann::json& s : packed["sprites"]) {
    const std::string id = s["name"];
    glyphs.push_back({{"id", std::stoul(id)},
                      {"rect", s["rect"]},
                      {"offset", {-1, 0}},
                      {"advance", advances[id]}});
  }
  nlohmann::json description = {
      {"texture", name}, {"size", size}, {"lineHeight", lineHeight}, {"glyphs", glyphs}};
  std::ofstream out(folder / (name + ".json"));
  out << description.dump(1) << "\n";
  if (!out) throw std::runtime_error("cannot write " + (folder / (name + ".json")).string());
}

}  // namespace arbook::pictures
