// make_explore_atlas SPRITES.json ATLAS.png: paints the explore atlas's picture from the drawing
// list the explore generator writes (tools/explore/atlas_sprites.py): every sprite in its
// rectangle, layer by layer (creatures and things as the quiz pictures draw them, the atlas's own
// icons, words), on a transparent ground.
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>
#include <opencv2/imgproc.hpp>

#include "../../pictures/AtlasPacker.h"
#include "../../pictures/Typeface.h"
#include "../../quiz/Drawings.h"
#include "Icons.h"

namespace {

using nlohmann::json;

const char* const kTypeface = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

cv::Rect areaOf(const cv::Rect& sprite, const json& layer) {
  if (!layer.contains("area")) return sprite;
  const json& a = layer["area"];
  return {sprite.x + int(a[0].get<double>() * sprite.width),
          sprite.y + int(a[1].get<double>() * sprite.height),
          std::max(1, int(a[2].get<double>() * sprite.width)),
          std::max(1, int(a[3].get<double>() * sprite.height))};
}

cv::Scalar bgr(const json& rgb) {
  return {rgb[2].get<double>(), rgb[1].get<double>(), rgb[0].get<double>()};
}

// Words centred in the area, as large as fit, on a rounded banner when one is asked for.
void drawWords(cv::Mat& canvas, const cv::Rect& area, const json& layer,
               const arbook::pictures::Typeface& face) {
  const std::string text = layer["text"].get<std::string>();
  if (layer.contains("banner")) {
    const int r = area.height / 3;
    const cv::Scalar c = bgr(layer["banner"]);
    cv::rectangle(canvas, {area.x + r, area.y + 2},
                  {area.x + area.width - r, area.y + area.height - 3}, c, cv::FILLED, cv::LINE_AA);
    cv::rectangle(canvas, {area.x + 2, area.y + r},
                  {area.x + area.width - 3, area.y + area.height - r}, c, cv::FILLED, cv::LINE_AA);
    for (int x : {area.x + r, area.x + area.width - r})
      for (int y : {area.y + r, area.y + area.height - r})
        cv::circle(canvas, {x, y}, r - 2, c, cv::FILLED, cv::LINE_AA);
  }
  int height = int(area.height * 0.62);
  while (height > 6 && face.measure(text, height).width > area.width * 0.9) --height;
  const cv::Size size = face.measure(text, height);
  face.draw(canvas, text,
            {area.x + (area.width - size.width) / 2, area.y + (area.height - size.height) / 2},
            height, bgr(layer.value("colour", json::array({40, 40, 40}))));
}

void drawLayer(cv::Mat& canvas, const cv::Rect& sprite, const json& layer,
               const arbook::pictures::Typeface& face) {
  const cv::Rect area = areaOf(sprite, layer);
  if (layer.contains("creature")) {
    arbook::quiz::draw(canvas, area, {"creature", layer["creature"].get<std::string>(), ""});
  } else if (layer.contains("thing")) {
    arbook::quiz::draw(canvas, area, {"thing", layer["thing"].get<std::string>(), ""});
  } else if (layer.contains("icon")) {
    arbook::explore_atlas::drawIcon(canvas, area, layer["icon"].get<std::string>());
  } else if (layer.contains("text")) {
    drawWords(canvas, area, layer, face);
  } else {
    throw std::runtime_error("a layer says neither creature, thing, icon nor text: " +
                             layer.dump());
  }
}

// The same drawing on white and on black tells each pixel's coverage: alpha is what the two
// grounds do not show through, the colour what remains on black divided by it.
cv::Mat matte(const cv::Mat& onWhite, const cv::Mat& onBlack) {
  cv::Mat out(onWhite.size(), CV_8UC4);
  for (int y = 0; y < out.rows; ++y)
    for (int x = 0; x < out.cols; ++x) {
      const cv::Vec3b w = onWhite.at<cv::Vec3b>(y, x), b = onBlack.at<cv::Vec3b>(y, x);
      const int through = (int(w[0]) - b[0] + int(w[1]) - b[1] + int(w[2]) - b[2]) / 3;
      const int alpha = std::clamp(255 - through, 0, 255);
      cv::Vec4b& o = out.at<cv::Vec4b>(y, x);
      for (int c = 0; c < 3; ++c)
        o[c] = alpha > 0 ? cv::saturate_cast<uchar>(b[c] * 255.0 / alpha) : 0;
      o[3] = static_cast<uchar>(alpha);
    }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SPRITES.json ATLAS.png\n", argv[0]);
    return 2;
  }
  try {
    std::ifstream in(argv[1]);
    if (!in) throw std::runtime_error(std::string("cannot read ") + argv[1]);
    const json list = json::parse(in);
    const arbook::pictures::Typeface face(kTypeface);
    const cv::Size size(list["width"].get<int>(), list["height"].get<int>());
    cv::Mat white(size, CV_8UC3, cv::Scalar::all(255)), black(size, CV_8UC3, cv::Scalar::all(0));
    for (const json& s : list["sprites"]) {
      const json& r = s["rect"];
      const cv::Rect rect(r[0].get<int>(), r[1].get<int>(), r[2].get<int>(), r[3].get<int>());
      for (const json& layer : s["layers"])
        for (cv::Mat* canvas : {&white, &black}) {
          cv::Mat clipped = (*canvas)(rect);  // nothing spills into a neighbour
          drawLayer(clipped, {0, 0, rect.width, rect.height}, layer, face);
        }
    }
    arbook::pictures::writePng(argv[2], matte(white, black));
    std::printf("%s: %zu sprites, %dx%d\n", argv[2], list["sprites"].size(), size.width,
                size.height);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_explore_atlas: %s\n", e.what());
    return 1;
  }
  return 0;
}
