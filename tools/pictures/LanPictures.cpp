// make_lan_pictures CONTENT_DIR: draws the pictures of the LAN battle screens: the server panel's
// header per language (Text/<language>/Default/header), and the battle atlas (LAN/Atlas/LAN) with
// the big button's two modes, the "seeking friends" banner per language, the backdrop, the server
// row and the three creature badges.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "AtlasPacker.h"
#include "Catalogue.h"
#include "Typeface.h"

namespace fs = std::filesystem;
using namespace arbook::pictures;

namespace {

// The language string does three jobs: folder name under Text, suffix of the banner's sprite name
// and the value faceOf compares, so its spelling must match in all three.
struct LanTexts {
  const char* language;
  const char* header;
  const char* seeking;
};

const std::vector<LanTexts> kTexts = {
    {"English", "Battle a friend on the same Wi-Fi", "Looking for friends nearby..."},
    {"French", "Combattez un ami sur le meme Wi-Fi", "Recherche d'amis a proximite..."},
    {"Korean", "같은 Wi-Fi의 친구와 대결", "근처 친구를 찾는 중..."},
};

// The comparison is exact; every name but "Korean" gets the Latin face, so a language in another
// script needs its own branch here.
std::string faceOf(const std::string& language) {
  return language == "Korean" ? kHangulFace : kLatinFace;
}

// A round badge in the creature's colour with its name, as the creature buttons show it.
cv::Mat badge(const Typeface& face, const std::string& name, cv::Scalar colour) {
  const int size = 128;
  cv::Mat ink(size, size, CV_8UC3, cv::Scalar(0, 0, 0));
  // The disc has radius 60 and the white rim, 4 pixels wide on that same radius, reaches out to
  // 62. The mask below uses 62 so that it cuts just outside the rim.
  cv::circle(ink, {size / 2, size / 2}, size / 2 - 4, colour, cv::FILLED, cv::LINE_AA);
  cv::circle(ink, {size / 2, size / 2}, size / 2 - 4, cv::Scalar(255, 255, 255), 4, cv::LINE_AA);
  // The name is centred by its measured width: 60 pixels wide starts at x = 34. It is not shrunk
  // as in drawCard, so names must be short enough for 128 pixels.
  const cv::Size text = face.measure(name, 20);
  face.draw(ink, name, {(size - text.width) / 2, size - 40}, 20, cv::Scalar(255, 255, 255));
  cv::Mat mask(size, size, CV_8UC1, cv::Scalar(0));
  cv::circle(mask, {size / 2, size / 2}, size / 2 - 2, cv::Scalar(255), cv::FILLED, cv::LINE_AA);
  cv::Mat picture;
  // The conversion makes every pixel opaque; swapping in the mask as the fourth channel then makes
  // the corners transparent and keeps the smoothed edge.
  cv::cvtColor(ink, picture, cv::COLOR_BGR2BGRA);
  cv::Mat channels[4];
  cv::split(picture, channels);
  channels[3] = mask;
  cv::merge(channels, 4, picture);
  return picture;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CONTENT_DIR\n", argv[0]);
    return 2;
  }
  const fs::path content = argv[1];
  try {
    const Typeface latin(kLatinFace);
    CardStyle header{{60, 40, 20}, {0, 200, 255}, {255, 255, 255}, 30};
    // Border and background share one colour, so the banner shows no frame.
    CardStyle banner{{30, 30, 30}, {30, 30, 30}, {0, 200, 255}, 26};
    std::vector<NamedPicture> sprites;
    for (const LanTexts& t : kTexts) {
      const Typeface face(faceOf(t.language));
      // Headers go to disk at once, while banners wait in the list for the atlas. A later failure
      // therefore leaves the headers already written.
      writePng(content / "Text" / t.language / "Default" / "header.png",
               drawCard(face, t.header, 512, 96, header));
      sprites.push_back({std::string("seekingfriends_") + t.language,
                         drawCard(face, t.seeking, 384, 64, banner)});
    }
    sprites.push_back(
        {"StartGame", drawCard(latin, "START GAME", 320, 96,
                               {{40, 160, 40}, {255, 255, 255}, {255, 255, 255}, 40})});
    sprites.push_back(
        {"JoinGame", drawCard(latin, "JOIN GAME", 320, 96,
                              {{200, 90, 40}, {255, 255, 255}, {255, 255, 255}, 40})});
    // Empty text wraps to no lines, so this card is a bare framed panel.
    sprites.push_back({"ServerRow", drawCard(latin, "", 338, 48,
                                             {{90, 60, 30}, {0, 200, 255}, {255, 255, 255}, 20})});
    // An alpha of 200 out of 255 lets what lies behind show through.
    sprites.push_back({"Backdrop", cv::Mat(16, 16, CV_8UC4, cv::Scalar(20, 20, 20, 200))});
    sprites.push_back({"Green", badge(latin, "Stick", cv::Scalar(60, 170, 60))});
    sprites.push_back({"Black", badge(latin, "Scorpion", cv::Scalar(40, 40, 40))});
    sprites.push_back({"Yellow", badge(latin, "Mantis", cv::Scalar(30, 200, 230))});
    writeAtlas(content / "LAN" / "Atlas", "LAN", sprites);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_lan_pictures: %s\n", e.what());
    return 1;
  }
  std::printf("LAN pictures written under %s\n", content.string().c_str());
  return 0;
}
