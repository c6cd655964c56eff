/*
 * Paints a page of random shapes for a marker name, with a creature and a title strip on top. The
 * name is hashed into a seed for one random generator, and the painter's drawing methods take
 * positions, sizes and colours from it. That generator is shared state: adding, removing or
 * reordering a random call changes everything painted after it. Layers go from large to small, so
 * fine detail stays visible over the big patches. The title comes last because it covers whatever
 * reached the top of the page.
 */
#include "MarkerPages.h"

#include <cstdint>
#include <random>

#include <opencv2/imgproc.hpp>

namespace arbook::markers {
namespace {

// Each name is also the seed of its picture, so respelling one gives a different page that no
// longer matches copies already printed.
constexpr const char* kCreatures[] = {"Ant",       "Beetle",  "Butterfly",  "Centipede",
                                      "Cockroach", "Cricket", "Hornet",     "Mantis",
                                      "Scorpion",  "Spider",  "StickInsect"};

// FNV-1a: a stable seed from the name, the same on every machine and compiler.
std::uint32_t seedOf(const std::string& name) {
  // The 32-bit unsigned product wraps on overflow, which the hash relies on. Reading the name as
  // unsigned char keeps bytes above 127 from turning negative and changing the result.
  std::uint32_t hash = 2166136261u;
  for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
  return hash;
}

// Holds the page by reference, so the page must outlive the painter. It must also have a size
// already, because point() needs at least one column and one row to choose from.
class Painter {
 public:
  Painter(cv::Mat& page, std::uint32_t seed) : page_(page), rng_(seed) {}

  // The low end can come up, the high end is left out. integer() below includes both of its ends.
  double uniform(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(rng_);
  }
  int integer(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

  // Colours spread over brightness too: the features are found on the grey image.
  cv::Scalar colour() {
    // OpenCV stores 8-bit hue in steps of two degrees, hence 0 to 179. The conversion works on
    // images, so the colour goes through a picture of one pixel.
    cv::Mat hsv(1, 1, CV_8UC3, cv::Scalar(integer(0, 179), integer(60, 255), integer(20, 255)));
    cv::Mat bgr;
    cv::cvtColor(hsv, bgr, cv::COLOR_HSV2BGR);
    const cv::Vec3b c = bgr.at<cv::Vec3b>(0, 0);
    return {double(c[0]), double(c[1]), double(c[2])};
  }

  // Only the centre or starting point is kept on the page. Shapes may run over the edge, where
  // OpenCV clips them.
  cv::Point point() { return {integer(0, page_.cols - 1), integer(0, page_.rows - 1)}; }

  void polygon(double minRadius, double maxRadius) {
    const cv::Point centre = point();
    const int corners = integer(3, 6);
    const double radius = uniform(minRadius, maxRadius);
    const double start = uniform(0, CV_2PI);
    std::vector<cv::Point> outline;
    for (int i = 0; i < corners; ++i) {
      // Corners are spread evenly and then shifted by up to 0.4 radians. Even with six corners,
      // about 1.05 apart, two neighbours close in by at most 0.8, so their angles stay in order
      // around the centre.
      const double angle = start + CV_2PI * i / corners + uniform(-0.4, 0.4);
      const double r = radius * uniform(0.5, 1.0);
      outline.emplace_back(centre.x + int(r * std::cos(angle)),
                           centre.y + int(r * std::sin(angle)));
    }
    cv::fillPoly(page_, std::vector<std::vector<cv::Point>>{outline}, colour(), cv::LINE_AA);
  }

  void disc(double minRadius, double maxRadius) {
    const cv::Point centre = point();
    // Truncation drops the fraction, so disc(3, 10) gives radii from 3 to 9.
    const int radius = int(uniform(minRadius, maxRadius));
    cv::circle(page_, centre, radius, colour(), cv::FILLED, cv::LINE_AA);
    // About half the discs get an inner disc in a second colour, which adds another edge inside
    // the shape.
    if (integer(0, 1)) cv::circle(page_, centre, radius / 2, colour(), cv::FILLED, cv::LINE_AA);
  }

  void stroke(double minLength, double maxLength) {
    const cv::Point from = point();
    const double angle = uniform(0, CV_2PI);
    const double length = uniform(minLength, maxLength);
    const cv::Point to(from.x + int(length * std::cos(angle)),
                       from.y + int(length * std::sin(angle)));
    cv::line(page_, from, to, colour(), integer(2, 7), cv::LINE_AA);
  }

  // A striped patch: a second marker set is recognisable by its bands.
  void stripes() {
    const cv::Point origin = point();
    const int count = integer(4, 9);
    const int width = integer(6, 16);
    const int length = integer(60, 180);
    const double angle = uniform(0, CV_PI);
    const cv::Point2d along(std::cos(angle), std::sin(angle));
    // The unit direction turned by a right angle, so the bands step sideways while running
    // parallel.
    const cv::Point2d across(-along.y, along.x);
    const cv::Scalar ink = colour();
    for (int i = 0; i < count; ++i) {
      // Stepping by twice the width leaves gaps as wide as the bands: at width 10 they start 0,
      // 20, 40 pixels across.
      const cv::Point2d base = cv::Point2d(origin) + across * (2.0 * width * i);
      cv::line(page_, base, base + along * length, ink, width, cv::LINE_AA);
    }
  }

  // A stylised creature in the middle of the page: body segments, legs and feelers.
  void creature() {
    const cv::Point centre(page_.cols / 2, page_.rows / 2 + 40);
    const int segments = integer(2, 5);
    const int length = integer(70, 120);
    const cv::Scalar shell = colour();
    const cv::Scalar dark(20, 20, 20);
    for (int s = 0; s < segments; ++s) {
      const cv::Point at(centre.x, centre.y - segments * length / 2 + s * length);
      // The half height is 6 more than half the spacing, so neighbouring segments overlap: at
      // length 100 they are 112 tall and 100 apart. The legs are drawn first so that the shell
      // hides their inner ends; feet lie at least 120 pixels out, beyond the widest shell of 80.
      const cv::Size axes(integer(35, 80), length / 2 + 6);
      for (int side : {-1, 1}) {
        const cv::Point foot(at.x + side * integer(120, 220), at.y + integer(-80, 80));
        cv::line(page_, at, foot, dark, 6, cv::LINE_AA);
      }
      cv::ellipse(page_, at, axes, 0, 0, 360, shell, cv::FILLED, cv::LINE_AA);
      cv::ellipse(page_, at, axes, 0, 0, 360, dark, 4, cv::LINE_AA);
    }
    // This is 6 pixels inside the top of the first segment, so the feelers join the body. With
    // five segments of 120 on an 1100-pixel page the head is at y = 230 and a feeler can reach y =
    // 80, inside the title strip.
    const cv::Point head(centre.x, centre.y - segments * length / 2 - length / 2);
    for (int side : {-1, 1})
      cv::line(page_, head, {head.x + side * integer(60, 140), head.y - integer(80, 150)}, dark, 4,
               cv::LINE_AA);
  }

  void title(const std::string& name) {
    const int band = 110;
    cv::rectangle(page_, {0, 0, page_.cols, band}, cv::Scalar(250, 250, 250), cv::FILLED);
    cv::rectangle(page_, {0, band - 6, page_.cols, 6}, cv::Scalar(30, 30, 30), cv::FILLED);
    int baseline = 0;
    const double scale = 2.0;
    const cv::Size text = cv::getTextSize(name, cv::FONT_HERSHEY_DUPLEX, scale, 4, &baseline);
    // putText takes the left end of the baseline, so half the text height is added to the middle
    // of the strip to centre the letters.
    cv::putText(page_, name, {(page_.cols - text.width) / 2, band / 2 + text.height / 2},
                cv::FONT_HERSHEY_DUPLEX, scale, cv::Scalar(30, 30, 30), 4, cv::LINE_AA);
    cv::rectangle(page_, {0, 0, page_.cols, page_.rows}, cv::Scalar(30, 30, 30), 12);
  }

 private:
  cv::Mat& page_;
  std::mt19937 rng_;
};

}  // namespace

// All plain names come first, then the same creatures with the suffix. The output program writes
// its pages and library entries in this order.
std::vector<std::string> markerNames() {
  std::vector<std::string> names;
  for (const char* creature : kCreatures) names.emplace_back(creature);
  for (const char* creature : kCreatures) names.emplace_back(std::string(creature) + "_IAM");
  return names;
}

cv::Mat drawMarkerPage(const std::string& name) {
  // The length test keeps a bare suffix with no creature before it out of the second set.
  const bool secondSet = name.size() > 4 && name.ends_with("_IAM");
  cv::Mat page(kPageHeight, kPageWidth, CV_8UC3);
  // Page memory is not yet filled here. The light background, 200 to 245 per channel, is the
  // painter's first use of the generator.
  Painter painter(page, seedOf(name));
  page.setTo(
      cv::Scalar(painter.integer(200, 245), painter.integer(200, 245), painter.integer(200, 245)));
  for (int i = 0; i < 45; ++i) painter.polygon(80, 220);
  for (int i = 0; i < 120; ++i) {
    // In the second set stripes replace every other polygon of this layer: 30 stripe patches, 60
    // discs and 30 polygons, against 60 discs and 60 polygons in the first set.
    if (secondSet && i % 4 == 0)
      painter.stripes();
    else if (i % 2)
      painter.disc(12, 45);
    else
      painter.polygon(20, 70);
  }
  for (int i = 0; i < 260; ++i) {
    if (i % 3 == 0)
      painter.stroke(15, 60);
    else if (i % 3 == 1)
      painter.disc(3, 10);
    else
      painter.polygon(6, 18);
  }
  painter.creature();
  painter.title(name);
  return page;
}

}  // namespace arbook::markers
