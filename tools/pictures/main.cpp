// make_pictures CONTENT_DIR: draws every localized picture, atlas and font the app frame looks up
// and writes them into the content folder (see CMakeLists.txt for the list).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <opencv2/imgproc.hpp>

#include "AtlasPacker.h"
#include "BitmapFontWriter.h"
#include "Catalogue.h"
#include "Typeface.h"

namespace fs = std::filesystem;
using namespace arbook::pictures;

namespace {

// Every code point of the texts shipped for a language, so the font can print them all.
std::set<std::uint32_t> textCodePoints(const fs::path& content, const std::string& language) {
  // A missing text folder gives an empty set, not an error, so the font is then built from the
  // captions and the fixed ranges alone.
  std::set<std::uint32_t> all;
  const fs::path folder = content / "Text" / language;
  if (!fs::exists(folder)) return all;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == ".txt") {
      // Binary mode hands the bytes to codePointsOf unchanged, with no line-end conversion.
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      // merge moves over the code points not yet in the set; duplicates stay behind in the
      // temporary and vanish with it.
      all.merge(codePointsOf(text.str()));
    }
  return all;
}

// Gathers the code points of the texts that are drawn as pictures, so the font covers the same
// wording. A new caption list in Language must be added to this loop as well.
std::set<std::uint32_t> captionCodePoints(const Language& l) {
  std::set<std::uint32_t> all;
  for (const auto* list : {&l.help, &l.buttons, &l.menuSprites, &l.hotSpots})
    for (const Caption& c : *list) all.merge(codePointsOf(c.text));
  all.merge(codePointsOf(l.cover));
  all.merge(codePointsOf(l.instructions));
  return all;
}

// Runs from the space at 0x20 to the tilde at 0x7E, 95 characters; 0x7F is a control code and
// stays out.
std::set<std::uint32_t> printableAscii() {
  std::set<std::uint32_t> all;
  for (std::uint32_t c = 0x20; c < 0x7F; ++c) all.insert(c);
  return all;
}

void writeLanguage(const fs::path& content, const Language& l) {
  const Typeface face(l.typeface);
  const fs::path text = content / "Text" / l.name / "Default";
  for (const Caption& c : l.help)
    writePng(text / "Help" / (c.name + ".png"), drawCard(face, c.text, 512, 256));
  // This style is used twice: for the loose button pictures here and for the menu sprites in the
  // atlas further down, so a change shows in both.
  CardStyle button{{40, 90, 200}, {255, 255, 255}, {255, 255, 255}, 26};
  for (const Caption& c : l.buttons)
    writePng(text / "Buttons" / (c.name + ".png"), drawCard(face, c.text, 256, 64, button));
  CardStyle cover{{30, 60, 20}, {120, 200, 240}, {120, 200, 240}, 48};
  writePng(content / "Covers" / l.name / "Default" / "Cover.png",
           drawCard(face, l.cover, 512, 720, cover));
  CardStyle page{{245, 245, 245}, {40, 90, 200}, {40, 40, 40}, 40};
  // The instructions page is filed under a country folder, unlike the other pictures here, which
  // sit under Default.
  writePng(content / "Text" / "Instructions" / l.name / l.instructionsCountry / "Instructions.png",
           drawCard(face, l.instructions, 1024, 576, page));

  const fs::path atlases = content / "Wayfarer_TEXT" / l.name / "Default";
  std::vector<NamedPicture> menu;
  // Menu sprite names end in the language name, while the hot spot sprites below keep the bare
  // caption name; in both cases the atlas name carries the language.
  for (const Caption& c : l.menuSprites)
    menu.push_back({c.name + "_" + l.name, drawCard(face, c.text, 192, 64, button)});
  writeAtlas(atlases, "Wayfarer_" + l.name, menu);
  CardStyle label{{20, 20, 20}, {0, 200, 255}, {255, 255, 255}, 22};
  std::vector<NamedPicture> spots;
  for (const Caption& c : l.hotSpots)
    spots.push_back({c.name, drawCard(face, c.text, 160, 48, label)});
  writeAtlas(atlases, "HotSpots_" + l.name, spots);
}

cv::Mat ring(int size, cv::Scalar colour, int thickness) {
  cv::Mat picture(size, size, CV_8UC4, cv::Scalar(0, 0, 0, 0));
  // The stroke is centred on its radius, so the radius is pulled in by a full thickness. At size
  // 256 and thickness 16 it is 112, the ring covers 104 to 120, and 8 pixels stay clear at the
  // edge.
  cv::circle(picture, {size / 2, size / 2}, size / 2 - thickness, colour, thickness, cv::LINE_AA);
  return picture;
}

cv::Mat spinner(int size) {
  cv::Mat picture(size, size, CV_8UC4, cv::Scalar(0, 0, 0, 0));
  // Eight dots stand 45 degrees apart, with alpha rising from 60 to 228. As y grows downward, they
  // brighten clockwise. At size 64 the dots have radius 5 and lie about 22 pixels from the centre.
  for (int i = 0; i < 8; ++i) {
    const double angle = i * CV_PI / 4;
    cv::Point centre(size / 2 + static_cast<int>(size * 0.35 * std::cos(angle)),
                     size / 2 + static_cast<int>(size * 0.35 * std::sin(angle)));
    cv::circle(picture, centre, std::max(1, size / 12), cv::Scalar(255, 255, 255, 60 + 24 * i),
               cv::FILLED, cv::LINE_AA);
  }
  return picture;
}

// A camera on a round orange button: the snapshot button, the same in every language.
cv::Mat cameraButton(int size) {
  cv::Mat picture(size, size, CV_8UC4, cv::Scalar(0, 0, 0, 0));
  const cv::Point centre(size / 2, size / 2);
  cv::circle(picture, centre, size / 2 - 1, cv::Scalar(40, 90, 200, 255), cv::FILLED, cv::LINE_AA);
  cv::circle(picture, centre, size / 2 - 1, cv::Scalar(255, 255, 255, 255), std::max(1, size / 32),
             cv::LINE_AA);
  const cv::Scalar white(255, 255, 255, 255), dark(40, 40, 40, 255);
  // Multiplying before dividing keeps the integer result from dropping to zero. At size 96 the
  // camera body is 54 wide and 36 high.
  const int w = size * 9 / 16, h = size * 6 / 16;
  // The body sits size / 24 below the middle to make up for the viewfinder on top. At size 96 it
  // spans y 34 to 70 and the viewfinder starts at 28, so the whole is centred near 49.
  const cv::Point body(centre.x - w / 2, centre.y - h / 2 + size / 24);
  cv::rectangle(picture, {body.x + w / 2 - w / 6, body.y - size / 14},
                {body.x + w / 2 + w / 6, body.y}, white, cv::FILLED, cv::LINE_AA);
  cv::rectangle(picture, body, {body.x + w, body.y + h}, white, cv::FILLED, cv::LINE_AA);
  const cv::Point lens(centre.x, body.y + h / 2);
  // The dark lens goes over the white body and the lighter glass over the lens, so the order of
  // these calls matters.
  cv::circle(picture, lens, h * 2 / 5, dark, cv::FILLED, cv::LINE_AA);
  cv::circle(picture, lens, h / 5, cv::Scalar(200, 160, 90, 255), cv::FILLED, cv::LINE_AA);
  return picture;
}

// Takes width first, while cv::Mat takes rows first, hence the swap.
cv::Mat filled(int width, int height, cv::Scalar colour) {
  return cv::Mat(height, width, CV_8UC4, colour);
}

// The GUI atlases and fonts per resolution: SD at half the HD size, SHD at twice.
void writeResolutions(const fs::path& content) {
  const Typeface latin(kLatinFace);
  struct Resolution {
    const char* folder;
    double scale;
    int fontSize;
  };
  for (Resolution r :
       {Resolution{"SD", 0.5, 16}, Resolution{"HD", 1.0, 24}, Resolution{"SHD", 2.0, 36}}) {
    // Sizes are given for HD and scaled, with at least one pixel left: 24 becomes 12, 24 and 48.
    // The font size is not scaled this way; it comes from the table above as 16, 24 or 36.
    auto px = [&](int hd) { return std::max(1, static_cast<int>(hd * r.scale)); };
    const fs::path folder = content / "GUI" / r.folder;
    CardStyle button{{40, 90, 200}, {255, 255, 255}, {255, 255, 255}, px(24)};
    // White stays 8 x 8 at each resolution because it is one flat colour.
    std::vector<NamedPicture> sprites = {
        {"Circle", ring(px(256), cv::Scalar(0, 200, 255, 255), px(16))},
        {"Spinner", spinner(px(64))},
        {"White", filled(8, 8, cv::Scalar(255, 255, 255, 255))},
        // A plain face: every button puts its own label on it.
        {"Button", drawCard(latin, "", px(160), px(48), button)},
        {"CameraButton", cameraButton(px(96))},
        {"Logo_D", drawCard(latin, "D", px(96), px(128),
                            {{30, 30, 30}, {0, 200, 255}, {0, 200, 255}, px(72)})},
        {"Logo_m", drawCard(latin, "m", px(96), px(128),
                            {{30, 30, 30}, {0, 200, 255}, {0, 200, 255}, px(72)})},
        {"StudioName", drawCard(latin, "cobalt fern", px(384), px(64),
                                {{30, 30, 30}, {30, 30, 30}, {255, 255, 255}, px(40)})}};
    writeAtlas(folder, "UI", sprites);
    // The spinner is written a second time as a loose file beside the atlas.
    writePng(folder / "Spinner.png", spinner(px(64)));
    // The interface font holds printable ASCII alone; accented and Korean letters come from the
    // fonts of writeFonts.
    std::set<std::uint32_t> glyphs = printableAscii();
    writeBitmapFont(folder, "UIFont", latin, r.fontSize, glyphs);
  }
  writePng(content / "GUI" / "Shared" / "White.png", filled(4, 4, cv::Scalar(255, 255, 255, 255)));
}

// Builds two fonts, one per typeface, each from the texts of all languages that share it. The
// Latin one lands in the English folder even though it also covers the other Latin languages.
void writeFonts(const fs::path& content, const std::vector<Language>& all) {
  std::set<std::uint32_t> latin = printableAscii(), hangul = printableAscii();
  // Adds the accented letters and signs of Latin-1, whether or not a text uses them yet.
  for (std::uint32_t c = 0xA0; c <= 0xFF; ++c) latin.insert(c);
  for (const Language& l : all) {
    // The reference picks the set to fill, so both merges below change latin or hangul itself and
    // not a copy.
    std::set<std::uint32_t>& target = l.typeface == kHangulFace ? hangul : latin;
    target.merge(textCodePoints(content, l.name));
    target.merge(captionCodePoints(l));
  }
  writeBitmapFont(content / "Wayfarer_TEXT" / "English" / "GB" / "Font", "Font",
                  Typeface(kLatinFace), 32, latin);
  writeBitmapFont(content / "Wayfarer_TEXT" / "Korean" / "KR" / "Font", "Font",
                  Typeface(kHangulFace), 32, hangul);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CONTENT_DIR\n", argv[0]);
    return 2;
  }
  const fs::path content = argv[1];
  try {
    const std::vector<Language> all = languages();
    for (const Language& l : all) writeLanguage(content, l);
    writeResolutions(content);
    writeFonts(content, all);
    // An alpha of zero makes this icon fully transparent.
    writePng(content / "Text" / "Shared" / "EmptyIcon.png", filled(64, 64, cv::Scalar(0, 0, 0, 0)));
  } catch (const std::exception& e) {
    // Files written before the failure stay on disk; exit code 1 tells a failed run from the 2 of
    // a wrong call.
    std::fprintf(stderr, "make_pictures: %s\n", e.what());
    return 1;
  }
  std::printf("pictures written under %s\n", content.string().c_str());
  return 0;
}
