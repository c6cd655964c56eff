/*
 * Draws synthetic photographs of printed pages and records what each one shows. writeEvalSet turns
 * the chosen buckets into jobs, shares them among threads, and writes truth.txt once all have
 * ended. A still passes through shotFor, render and tagged, while a clip calls render once per
 * frame with a pose of its own. render prints a sheet, warps it over a drawn desk at double size,
 * adds a hand if asked, averages down and lets photograph add light, blur, noise and JPEG loss.
 * Each job owns one seeded generator, so adding, removing or moving a draw changes the later draws
 * of that job.
 */
#include "tools/ar_eval/EvalSet.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace arbook::tools::evalset {
namespace {

constexpr int kSupersample = 2;  // scenes are drawn at twice the frame size, then averaged down
// A swing centred between frames 8 and 18 needs about six frames on either side, so it fits into 0
// to 29; a much shorter run could cut it off.
constexpr int kClipFrames = 30;
constexpr double kPi = 3.14159265358979323846;

using Rng = std::mt19937;

// The standard fixes the output of mt19937 but not how distributions use it, so one seed can give
// other values with another standard library.
double uniform(Rng& rng, double low, double high) {
  return std::uniform_real_distribution<double>(low, high)(rng);
}
int integer(Rng& rng, int low, int high) {  // inclusive
  return std::uniform_int_distribution<int>(low, high)(rng);
}
bool chance(Rng& rng, double p) {
  return uniform(rng, 0, 1) < p;
}
// The braces make the three draws run from left to right, in OpenCV's blue, green, red order.
cv::Scalar colour(Rng& rng, double low = 0, double high = 255) {
  return {uniform(rng, low, high), uniform(rng, low, high), uniform(rng, low, high)};
}

// ---- Geometry: a flat sheet seen by a pinhole camera -------------------------------------------

struct Camera {
  double f, cx, cy;
  cv::Matx33d matrix() const { return {f, 0, cx, 0, f, cy, 0, 0, 1}; }
};

// `fieldOfView` is the full horizontal angle in degrees, and dividing by 360 instead of 180 halves
// it. A frame 640 wide at 60 degrees gives f = 320 / tan(30°), about 554 pixels. The same f serves
// both directions, so pixels are square.
Camera cameraFor(cv::Size size, double fieldOfView) {
  return {size.width / 2.0 / std::tan(fieldOfView * kPi / 360.0), size.width / 2.0,
          size.height / 2.0};
}

// Builds the matrix from an axis and an angle. The axis may have any length except zero, since it
// is divided by its norm here.
cv::Matx33d rotation(cv::Vec3d axis, double degrees) {
  axis /= cv::norm(axis);
  const double a = degrees * kPi / 180.0, c = std::cos(a), s = std::sin(a), t = 1 - c;
  const double x = axis[0], y = axis[1], z = axis[2];
  return {t * x * x + c,     t * x * y - s * z, t * x * z + s * y, t * x * y + s * z, t * y * y + c,
          t * y * z - s * x, t * x * z - s * y, t * y * z + s * x, t * z * z + c};
}

// Where the sheet is: its orientation and the camera-space point under the sheet's origin.
struct Placement {
  // `tiltAxis` is the direction, within the frame's plane, of the line the sheet tilts about: 0 is
  // the horizontal, 90 the vertical.
  double tilt = 0, tiltAxis = 0, roll = 0;  // degrees
  double distance = 1;                      // along the ray through `offset`
  cv::Point2d offset{0, 0};                 // of the sheet's centre from the frame centre (share)
};

// Sheet units to frame pixels. The sheet's own frame: x right, y down, centred, `width` units
// wide; the camera looks along +z with y down.
cv::Matx33d sheetHomography(const Placement& p, const Camera& camera, cv::Size frame) {
  const double axis = p.tiltAxis * kPi / 180.0;
  // Roll acts first, turning the sheet in its own plane; the tilt then leans it about an axis
  // fixed to the camera. In the other order, roll would also turn the direction of the lean.
  const cv::Matx33d r =
      rotation({std::cos(axis), std::sin(axis), 0}, p.tilt) * rotation({0, 0, 1}, p.roll);
  // The ray has z = 1, so `distance` is a depth and the sheet's origin lands on the same pixel at
  // any distance. An offset of 0.1 in a frame 640 wide puts it 64 pixels right of the centre.
  const cv::Vec3d ray(p.offset.x * frame.width / camera.f, p.offset.y * frame.height / camera.f,
                      1.0);
  const cv::Vec3d t = ray * p.distance;
  // Points on the sheet have z = 0, so the third rotation column drops out and the translation
  // takes its place. The element (2, 2) of the result is therefore the distance, which coverageOf
  // uses as its scale.
  const cv::Matx33d columns(r(0, 0), r(0, 1), t[0], r(1, 0), r(1, 1), t[1], r(2, 0), r(2, 1), t[2]);
  return camera.matrix() * columns;
}

// Divides by the third coordinate without a check, so the points must lie in front of the camera;
// coverageOf tests its corners before calling this.
std::vector<cv::Point2d> mapped(const cv::Matx33d& h, const std::vector<cv::Point2d>& points) {
  std::vector<cv::Point2d> out;
  for (const cv::Point2d& p : points) {
    const cv::Vec3d q = h * cv::Vec3d(p.x, p.y, 1);
    out.emplace_back(q[0] / q[2], q[1] / q[2]);
  }
  return out;
}

// Sums the cross products of neighbouring corners. The absolute value makes the winding
// irrelevant, and a polygon clipped away to nothing gives 0.
double polygonArea(const std::vector<cv::Point2d>& poly) {
  double area = 0;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const cv::Point2d a = poly[i], b = poly[(i + 1) % poly.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return std::abs(area) / 2;
}

// The part of a convex polygon inside the frame (clipped edge by edge).
std::vector<cv::Point2d> clipToFrame(std::vector<cv::Point2d> poly, cv::Size frame) {
  // Walks the edges a to b against one frame side: b is kept if it is inside, and a crossing point
  // is added where the edge changes sides. Each call replaces `poly`, so the next side cuts what
  // the last one left. A polygon wholly outside ends up empty.
  const auto clip = [&poly](auto inside, auto cross) {
    std::vector<cv::Point2d> out;
    for (std::size_t i = 0; i < poly.size(); ++i) {
      const cv::Point2d a = poly[i], b = poly[(i + 1) % poly.size()];
      if (inside(b)) {
        if (!inside(a)) out.push_back(cross(a, b));
        out.push_back(b);
      } else if (inside(a)) {
        out.push_back(cross(a, b));
      }
    }
    poly = std::move(out);
  };
  // `cross` is called only when a and b lie on different sides of the line, so the divisor cannot
  // be zero. From (-10, 0) to (30, 20) at x = 0, y is 0 + 20 * 10 / 40 = 5.
  const auto onX = [](double x) {
    return [x](cv::Point2d a, cv::Point2d b) {
      return cv::Point2d(x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x));
    };
  };
  const auto onY = [](double y) {
    return [y](cv::Point2d a, cv::Point2d b) {
      return cv::Point2d(a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y);
    };
  };
  const double w = frame.width, h = frame.height;
  clip([](cv::Point2d p) { return p.x >= 0; }, onX(0));
  clip([w](cv::Point2d p) { return p.x <= w; }, onX(w));
  clip([](cv::Point2d p) { return p.y >= 0; }, onY(0));
  clip([h](cv::Point2d p) { return p.y <= h; }, onY(h));
  return poly;
}

// The corners run round the rectangle from the top left. polygonArea and clipToFrame need
// neighbours to be adjacent, and drawHand takes corner i and the next one as a side of the page.
std::vector<cv::Point2d> rectCorners(cv::Rect2d r) {
  return {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
}

// Share of the frame that the region `area` of the sheet covers, and share of it in view.
struct Coverage {
  double ofFrame = 0, inView = 0;
};

// Both shares come from the projected outline: in a 640 by 480 frame, a quad of 76800 pixels
// wholly in view gives 0.25 and 1. The huge value returned for a corner behind the camera makes
// placeForCoverage move the sheet away, as any share that is too large does.
Coverage coverageOf(const cv::Matx33d& h, cv::Rect2d area, cv::Size frame) {
  // A corner at or behind the camera: far too near (its projection would be folded over).
  for (const cv::Point2d& c : rectCorners(area))
    if ((h * cv::Vec3d(c.x, c.y, 1))[2] < 1e-3 * h(2, 2)) return {1e9, 0};
  const std::vector<cv::Point2d> quad = mapped(h, rectCorners(area));
  for (const cv::Point2d& p : quad)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {};
  const double whole = polygonArea(quad);
  const double seen = polygonArea(clipToFrame(quad, frame));
  return {seen / frame.area(), whole > 0 ? seen / whole : 0};
}

// Moves the sheet along its ray until `area` covers the asked share of the frame.
void placeForCoverage(Placement& p, cv::Rect2d area, double coverage, const Camera& camera,
                      cv::Size frame) {
  // Bisects on a logarithmic scale, since the range spans a factor of 4000; the first try is
  // sqrt(0.05 * 200), about 3.16. The search assumes that the share falls as the distance grows:
  // too large a share raises the near bound, otherwise the far bound comes in. A share that cannot
  // be reached ends at one of the bounds. Only `p.distance` changes.
  double nearer = 0.05, farther = 200;  // distances in sheet units
  for (int step = 0; step < 40; ++step) {
    p.distance = std::sqrt(nearer * farther);
    const double share = coverageOf(sheetHomography(p, camera, frame), area, frame).ofFrame;
    (share > coverage ? nearer : farther) = p.distance;
  }
}

// ---- Scene: backgrounds, the printed sheet, clutter, hands -------------------------------------

cv::Mat smoothNoise(cv::Size size, int cells, Rng& rng) {
  // `cells` counts the random values across the width, and the height gets a proportional number,
  // at least two. For 1280 by 960 with 6 cells that is 960 * 6 / 1280 = 4 rows. Cubic enlargement
  // makes them smooth but can overshoot slightly beyond -1 and 1.
  cv::Mat small(std::max(2, size.height * cells / size.width), cells, CV_32F);
  for (int y = 0; y < small.rows; ++y)
    for (int x = 0; x < small.cols; ++x) small.at<float>(y, x) = float(uniform(rng, -1, 1));
  cv::Mat big;
  cv::resize(small, big, size, 0, 0, cv::INTER_CUBIC);
  return big;
}

// Maps each field value to base + swing * value for every channel, so base 60 with swing 15 spans
// about 45 to 75. The conversion to bytes clips whatever leaves 0 to 255.
cv::Mat tinted(const cv::Mat& field, cv::Scalar base, cv::Scalar swing) {
  std::vector<cv::Mat> channels(3);
  for (int c = 0; c < 3; ++c) channels[c] = field * swing[c] + base[c];
  cv::Mat out, bytes;
  cv::merge(channels, out);
  out.convertTo(bytes, CV_8UC3);
  return bytes;
}

cv::Mat woodDesk(cv::Size size, Rng& rng) {
  const cv::Mat warp = smoothNoise(size, 6, rng);
  const double frequency = uniform(rng, 0.03, 0.09), angle = uniform(rng, 0, kPi);
  cv::Mat grain(size, CV_32F);
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x) {
      const double along = x * std::cos(angle) + y * std::sin(angle);
      // The noise shifts the phase by up to about 6 radians, which bends the straight stripes into
      // grain, and is then added again as slow changes of brightness. At 0.03 to 0.09 radians per
      // pixel, a stripe repeats every 210 to 70 pixels.
      grain.at<float>(y, x) = float(std::sin(frequency * along + 6 * warp.at<float>(y, x)) * 0.6 +
                                    0.4 * warp.at<float>(y, x));
    }
  const cv::Scalar base(uniform(rng, 40, 90), uniform(rng, 70, 120), uniform(rng, 110, 170));
  return tinted(grain, base, base * 0.25);
}

cv::Mat plaidCloth(cv::Size size, Rng& rng) {
  cv::Mat cloth(size, CV_8UC3, colour(rng, 40, 200));
  const int stripes = integer(rng, 4, 12);
  for (int i = 0; i < stripes; ++i) {
    const cv::Scalar c = colour(rng, 20, 230);
    const int width = integer(rng, 6, 40), period = integer(rng, 60, 200),
              phase = integer(rng, 0, 200);
    const bool across = i % 2 == 0;
    // Starting at a negative position shifts the pattern, so bands need not begin at the picture's
    // border.
    for (int at = -phase; at < std::max(size.width, size.height); at += period) {
      const cv::Rect band =
          across ? cv::Rect(at, 0, width, size.height) : cv::Rect(0, at, size.width, width);
      // A band may begin before the border or run past it, and a submatrix must lie within its
      // image, so the band is cut to the cloth first.
      const cv::Rect inside = band & cv::Rect({0, 0}, size);
      if (inside.empty()) continue;
      cv::Mat part = cloth(inside);
      // Half of what lies beneath shows through, so crossing bands mix their colours as woven
      // threads do. `part` shares its pixels with `cloth`, so this paints the cloth itself.
      cv::addWeighted(part, 0.5, cv::Mat(part.size(), part.type(), c), 0.5, 0, part);
    }
  }
  cv::Mat weave(size, CV_8UC3);
  // One draw seeds OpenCV's own generator, so filling the whole picture advances `rng` by one step
  // whatever the size.
  cv::RNG(rng()).fill(weave, cv::RNG::UNIFORM, 0, 30);
  return cloth - weave;
}

cv::Mat speckledCarpet(cv::Size size, Rng& rng) {
  cv::Mat out = tinted(smoothNoise(size, 12, rng), colour(rng, 60, 160), colour(rng, 10, 50));
  cv::Mat speckle(size, CV_8UC3);
  // The target holds unsigned bytes, so the negative half of the noise becomes 0 and the speckle
  // only lightens the carpet.
  cv::RNG(rng()).fill(speckle, cv::RNG::NORMAL, 0, 25);
  return out + speckle;
}

// Fills the area with random letters, with about one blank in six. At scale 2 and a width of 600,
// that makes 27 characters per line and a line every 44 pixels. `y` is the baseline, so the first
// line sits one line height down, and an area too low for that stays blank.
void textLines(cv::Mat& canvas, cv::Rect area, double scale, Rng& rng) {
  const double lineHeight = 22 * scale;
  for (double y = area.y + lineHeight; y < area.y + area.height - 4; y += lineHeight) {
    std::string line;
    const int letters = int(area.width / (11 * scale));
    for (int i = 0; i < letters; ++i)
      line += chance(rng, 0.17) ? ' ' : char('a' + integer(rng, 0, 25));
    cv::putText(canvas, line, {area.x, int(y)}, cv::FONT_HERSHEY_SIMPLEX, 0.55 * scale,
                cv::Scalar(40, 40, 40), std::max(1, int(scale + 0.5)), cv::LINE_AA);
  }
}

// Papers lying about: white sheets with text at an angle.
void loosePapers(cv::Mat& scene, Rng& rng) {
  for (int n = integer(rng, 1, 3); n > 0; --n) {
    cv::Mat sheet(integer(rng, 200, 500), integer(rng, 200, 400), CV_8UC3, colour(rng, 215, 250));
    textLines(sheet, cv::Rect(15, 10, sheet.cols - 30, sheet.rows - 20), uniform(rng, 0.8, 1.6),
              rng);
    const cv::Point2f centre(float(uniform(rng, 0, scene.cols)),
                             float(uniform(rng, 0, scene.rows)));
    cv::Matx23d m = cv::getRotationMatrix2D({sheet.cols / 2.0f, sheet.rows / 2.0f},
                                            uniform(rng, 0, 360), uniform(rng, 0.6, 1.4));
    // The rotation keeps the paper's middle in place, so adding the difference between the two
    // points carries that middle to `centre`.
    m(0, 2) += centre.x - sheet.cols / 2.0, m(1, 2) += centre.y - sheet.rows / 2.0;
    // The transparent border leaves scene pixels outside the paper as they are; another border
    // mode would overwrite the desk around it.
    cv::warpAffine(sheet, scene, m, scene.size(), cv::INTER_LINEAR, cv::BORDER_TRANSPARENT);
  }
}

// Pens, mugs, a phone, sticky notes, coins: things on a desk.
void deskThings(cv::Mat& scene, Rng& rng, int count) {
  for (int n = 0; n < count; ++n) {
    const cv::Point centre(integer(rng, 0, scene.cols), integer(rng, 0, scene.rows));
    const cv::Scalar c = colour(rng, 10, 240);
    switch (integer(rng, 0, 4)) {
      case 0: {  // pen: a long capsule with a highlight
        const double a = uniform(rng, 0, kPi), length = uniform(rng, 120, 320);
        // Half the length goes to either side of `centre`, so angles from 0 to pi already cover
        // every direction.
        const cv::Point d(int(std::cos(a) * length / 2), int(std::sin(a) * length / 2));
        const int width = integer(rng, 10, 20);
        cv::line(scene, centre - d, centre + d, c, width, cv::LINE_AA);
        cv::line(scene, centre - d, centre + d, c * 0.6 + cv::Scalar(100, 100, 100), width / 4,
                 cv::LINE_AA);
        break;
      }
      case 1: {  // mug seen from above
        const int r = integer(rng, 50, 110);
        cv::circle(scene, centre, r, c, cv::FILLED, cv::LINE_AA);
        cv::circle(scene, centre, r * 8 / 10, c * 0.4, cv::FILLED, cv::LINE_AA);
        cv::ellipse(scene, centre + cv::Point(r, 0), {r / 3, r / 2}, 0, -90, 90, c, r / 6,
                    cv::LINE_AA);
        break;
      }
      case 2: {  // phone
        const cv::RotatedRect body(
            centre, cv::Size2f(float(uniform(rng, 120, 170)), float(uniform(rng, 240, 330))),
            float(uniform(rng, 0, 180)));
        cv::Point2f p[4];
        body.points(p);
        std::vector<cv::Point> poly(p, p + 4);
        cv::fillConvexPoly(scene, poly, cv::Scalar(25, 25, 30), cv::LINE_AA);
        cv::polylines(scene, poly, true, cv::Scalar(90, 90, 95), 3, cv::LINE_AA);
        break;
      }
      case 3: {  // sticky note
        const int s = integer(rng, 60, 130);
        cv::Mat note(
            s, s, CV_8UC3,
            cv::Scalar(uniform(rng, 60, 140), uniform(rng, 200, 255), uniform(rng, 200, 255)));
        textLines(note, cv::Rect(5, 2, s - 10, s - 4), 0.9, rng);
        // `centre` serves as the note's top left corner here and is never negative, so only the
        // right and bottom edges can be cut off. That is why the copy may start at the note's own
        // origin.
        cv::Rect place(centre, note.size());
        place &= cv::Rect({0, 0}, scene.size());
        // Happens when the corner falls on the right or bottom border. The break leaves the switch
        // only, and the loop goes on with the next thing.
        if (place.empty()) break;
        note(cv::Rect({0, 0}, place.size())).copyTo(scene(place));
        break;
      }
      default: {  // coins
        for (int k = integer(rng, 1, 4); k > 0; --k) {
          const cv::Point at = centre + cv::Point(integer(rng, -60, 60), integer(rng, -60, 60));
          const int r = integer(rng, 18, 30);
          const cv::Scalar metal(uniform(rng, 60, 140), uniform(rng, 130, 190),
                                 uniform(rng, 160, 220));
          cv::circle(scene, at, r, metal, cv::FILLED, cv::LINE_AA);
          cv::circle(scene, at, r - 4, metal * 0.75, 2, cv::LINE_AA);
        }
      }
    }
  }
}

cv::Mat background(cv::Size size, Rng& rng) {
  cv::Mat scene;
  switch (integer(rng, 0, 3)) {
    case 0:
      scene = woodDesk(size, rng);
      break;
    case 1:
      scene = plaidCloth(size, rng);
      break;
    case 2:
      scene = speckledCarpet(size, rng);
      break;
    default:
      scene = cv::Mat(size, CV_8UC3, colour(rng, 90, 220));
  }
  // The order gives the layers: papers lie on the surface, things lie on the papers, and the sheet
  // is drawn later over them all.
  if (chance(rng, 0.6)) loosePapers(scene, rng);
  deskThings(scene, rng, integer(rng, 2, 9));
  return scene;
}

// A picture that is no page of the book, for frames without a page: a poster of bold shapes, a
// photo-like blend of colours, or a page of text.
cv::Mat strangerPicture(Rng& rng, bool mayBeText = true) {
  cv::Mat picture(integer(rng, 500, 900), integer(rng, 400, 700), CV_8UC3, colour(rng, 150, 255));
  // Without text the range shrinks to 0 and 1, so the default case cannot be reached.
  switch (integer(rng, 0, mayBeText ? 2 : 1)) {
    case 0:
      for (int n = integer(rng, 30, 120); n > 0; --n) {
        std::vector<cv::Point> poly;
        const cv::Point c(integer(rng, 0, picture.cols), integer(rng, 0, picture.rows));
        for (int k = integer(rng, 3, 6); k > 0; --k)
          poly.push_back(c + cv::Point(integer(rng, -90, 90), integer(rng, -90, 90)));
        cv::fillPoly(picture, std::vector<std::vector<cv::Point>>{poly}, colour(rng), cv::LINE_AA);
      }
      break;
    case 1:
      picture =
          tinted(smoothNoise(picture.size(), 5, rng), colour(rng, 60, 190), colour(rng, 30, 90));
      deskThings(picture, rng, integer(rng, 3, 8));
      break;
    default:
      textLines(picture, cv::Rect(30, 30, picture.cols - 60, picture.rows - 60), uniform(rng, 1, 2),
                rng);
  }
  return picture;
}

// The printed sheet: the pages on paper with a white margin, side by side (a book spread when
// there are two), and sometimes a facing page of text. `pageAreas` are the pictures' rectangles in
// sheet pixels.
struct Sheet {
  cv::Mat pixels;
  std::vector<cv::Rect2d> pageAreas;
  cv::Point2d aim;  // where the camera points: the middle of the pages
};

// Needs at least one picture; the first sets the size, and the others are resized to it. Every
// column has a margin on both sides: two pages of 600 by 800 with margin 40 give a sheet of 1360
// by 880, with pictures starting at x = 40 and x = 720.
Sheet printSheet(const std::vector<const cv::Mat*>& pictures, bool facingText, Rng& rng) {
  const int margin = integer(rng, 25, 60);
  const int pageW = pictures[0]->cols, pageH = pictures[0]->rows;
  const int columns = int(pictures.size()) + (facingText ? 1 : 0);
  // Lowering only blue, by up to 10 levels, gives the paper a slightly warm white.
  const cv::Scalar paper =
      cv::Scalar::all(uniform(rng, 225, 250)) + cv::Scalar(uniform(rng, -10, 0), 0, 0);
  Sheet sheet;
  sheet.pixels = cv::Mat(pageH + 2 * margin, columns * (pageW + 2 * margin), CV_8UC3, paper);
  const bool textFirst = facingText && chance(rng, 0.5);
  // `column` counts places on the sheet and `page` counts pictures. The text column advances only
  // the first, so no picture is skipped and `pageAreas` keeps the order of `pictures`.
  for (int column = 0, page = 0; column < columns; ++column) {
    const cv::Rect area(column * (pageW + 2 * margin) + margin, margin, pageW, pageH);
    if (facingText && (textFirst ? column == 0 : column == columns - 1)) {
      textLines(sheet.pixels, area, 2.0, rng);
      continue;
    }
    cv::Mat resized;
    cv::resize(*pictures[page], resized, area.size(), 0, 0, cv::INTER_AREA);
    resized.copyTo(sheet.pixels(area));
    sheet.pageAreas.emplace_back(area);
    ++page;
  }
  // The union of the first and last picture spans all of them, because they are stored from left
  // to right. A facing page of text is left out, so the camera aims at the pictures.
  const cv::Rect2d pages = sheet.pageAreas.front() | sheet.pageAreas.back();
  sheet.aim = {pages.x + pages.width / 2, pages.y + pages.height / 2};
  // The spine's shade between facing pages.
  for (int column = 1; column < columns; ++column) {
    const int x = column * (pageW + 2 * margin);
    // The band is centred on the border between two columns and shares pixels with the sheet, so
    // scaling it darkens the print itself.
    cv::Mat band = sheet.pixels(cv::Rect(x - margin / 2, 0, margin, sheet.pixels.rows));
    band *= 0.85;
  }
  return sheet;
}

// Sheet pixels to supersampled frame pixels, the sheet centred on the placement.
cv::Matx33d sheetToFrame(const Placement& p, const Camera& camera, cv::Size frame,
                         const Sheet& sheet, double unitsPerPixel) {
  // Subtracting the aim puts that point at the sheet's origin, the point `Placement::offset`
  // positions. The product lands in pixels of `frame`; callers multiply a kSupersample scaling in
  // from the left when they draw into the larger scene.
  const cv::Matx33d toUnits(unitsPerPixel, 0, -unitsPerPixel * sheet.aim.x, 0, unitsPerPixel,
                            -unitsPerPixel * sheet.aim.y, 0, 0, 1);
  return sheetHomography(p, camera, frame) * toUnits;
}

// A hand reaching over the page from one side: palm, four fingers and a thumb, with its shadow.
void drawHand(cv::Mat& scene, const std::vector<cv::Point2d>& page, double share, Rng& rng) {
  cv::Mat pageMask(scene.size(), CV_8U, cv::Scalar(0));
  std::vector<cv::Point> quad;
  for (const cv::Point2d& p : page) quad.emplace_back(cvRound(p.x), cvRound(p.y));
  cv::fillConvexPoly(pageMask, quad, cv::Scalar(255));
  // A page wholly outside the scene leaves the mask empty; the minimum of 1 keeps the division
  // below defined.
  const double pageArea = std::max(1, cv::countNonZero(pageMask));
  const int side = integer(rng, 0, 3);
  const cv::Point2d a = page[side], b = page[(side + 1) % 4];
  const cv::Point2d centre = (page[0] + page[1] + page[2] + page[3]) * 0.25;
  // The hand enters in the middle half of a side, away from the corners.
  const cv::Point2d edge = a + (b - a) * uniform(rng, 0.25, 0.75);
  cv::Point2d inward = centre - edge;
  // Gives a unit vector, while the lower limit avoids a division by zero for a page shrunk to
  // almost a point.
  inward *= 1.0 / std::max(1.0, cv::norm(inward));
  const cv::Point2d across(-inward.y, inward.x);
  // Turns the hand by up to 0.5 radians, about 29 degrees, so it does not always point straight at
  // the page's middle.
  const double turn = uniform(rng, -0.5, 0.5);
  const cv::Point2d reach = inward * std::cos(turn) + across * std::sin(turn);
  const cv::Point2d sideways(-reach.y, reach.x);

  const auto handMask = [&](double size) {
    cv::Mat mask(scene.size(), CV_8U, cv::Scalar(0));
    // Every measure is a multiple of `size`, so one number scales the whole hand. The wrist lies
    // 1.2 sizes outside the page's edge, so the arm comes in from beyond the page.
    const cv::Point2d wrist = edge - reach * size * 1.2;
    const cv::Point2d palm = edge + reach * size * 0.1;
    cv::ellipse(mask,
                cv::RotatedRect(palm, cv::Size2f(float(size * 1.1), float(size * 1.3)),
                                float(std::atan2(reach.y, reach.x) * 180 / kPi + 90)),
                cv::Scalar(255), cv::FILLED, cv::LINE_AA);
    cv::line(mask, wrist, palm, cv::Scalar(255), int(size * 0.8), cv::LINE_AA);
    // f - 1.5 runs through -1.5, -0.5, 0.5 and 1.5, which places the fingers evenly about the
    // reach and fans them by up to 0.33 radians. The two middle ones are longer.
    for (int f = 0; f < 4; ++f) {
      const double spread = (f - 1.5) * 0.22;
      const cv::Point2d base = palm + reach * size * 0.5 + sideways * size * (f - 1.5) * 0.25;
      const cv::Point2d dir = reach * std::cos(spread) + sideways * std::sin(spread);
      const double length = size * (f == 1 || f == 2 ? 0.95 : 0.75);
      cv::line(mask, base, base + dir * length, cv::Scalar(255), std::max(2, int(size * 0.2)),
               cv::LINE_AA);
    }
    const cv::Point2d thumb = palm + sideways * size * 0.55;
    cv::line(mask, thumb, thumb + (sideways * 0.7 + reach * 0.7) * size * 0.6, cv::Scalar(255),
             std::max(2, int(size * 0.22)), cv::LINE_AA);
    return mask;
  };
  // The size whose mask covers the asked share of the page.
  double small = 2, large = 4 * std::sqrt(pageArea);
  cv::Mat mask;
  // A larger hand covers more, so halving the interval closes in on the asked share. For a page of
  // 160000 pixels the upper bound starts at 1600, and 14 halvings leave a gap of about 0.1 pixel.
  // `pageMask` is cut to the scene, so the share is that of the visible part of the page.
  for (int step = 0; step < 14; ++step) {
    const double size = (small + large) / 2;
    mask = handMask(size);
    cv::Mat over;
    cv::bitwise_and(mask, pageMask, over);
    (cv::countNonZero(over) / pageArea > share ? large : small) = size;
  }
  // The last size tried may have been too large, so the mask is drawn again at the lower bound.
  mask = handMask(small);
  // The shadow first, offset away from the light, then the skin with a soft shading.
  cv::Mat shadow, offsetMask;
  const cv::Matx23d shift(1, 0, uniform(rng, 8, 25), 0, 1, uniform(rng, 8, 25));
  cv::warpAffine(mask, offsetMask, shift, mask.size());
  cv::GaussianBlur(offsetMask, shadow, {0, 0}, 9);
  cv::Mat sceneF;
  scene.convertTo(sceneF, CV_32FC3);
  const std::array<cv::Scalar, 4> skins = {cv::Scalar(140, 170, 225), cv::Scalar(100, 135, 190),
                                           cv::Scalar(60, 90, 140), cv::Scalar(170, 195, 235)};
  const cv::Scalar skin = skins[integer(rng, 0, 3)];
  const cv::Mat shading = smoothNoise(scene.size(), 4, rng);
  cv::Mat soft;
  // Softens the outline a little, so that the edge pixels blend skin and scene instead of showing
  // steps.
  cv::GaussianBlur(mask, soft, {0, 0}, 1.2);
  for (int y = 0; y < scene.rows; ++y) {
    cv::Vec3f* row = sceneF.ptr<cv::Vec3f>(y);
    const uchar* s = shadow.ptr(y);
    const uchar* m = soft.ptr(y);
    const float* light = shading.ptr<float>(y);
    for (int x = 0; x < scene.cols; ++x) {
      // The shadow takes away at most 45 percent. It darkens the pixels under the hand as well,
      // but there the skin is blended over it.
      row[x] *= 1.0f - 0.45f * s[x] / 255.0f;
      const float alpha = m[x] / 255.0f;
      if (alpha <= 0) continue;
      const float shade = 1.0f + 0.18f * light[x];
      for (int c = 0; c < 3; ++c)
        row[x][c] = row[x][c] * (1 - alpha) + float(skin[c]) * shade * alpha;
    }
  }
  sceneF.convertTo(scene, CV_8UC3);
}

// ---- Camera: optics, light and sensor ----------------------------------------------------------

struct Optics {
  double motionLength = 0, motionAngle = 0;  // pixels, degrees
  double defocusRadius = 0;                  // pixels
  double noiseSigma = 1.5;                   // grey levels, plus shot noise
  int jpegQuality = 90;
  cv::Vec3d gains{1, 1, 1};  // colour cast and exposure (BGR)
  // The loss grows with the square of the distance from the centre: at 0.15, a corner keeps 85
  // percent of its light and a point halfway there about 96.
  double vignette = 0.15;    // darkening at the corners
  double glare = 0;          // peak brightness added by a reflection on the page
  double shadowBand = 0;     // darkening of a soft band across the frame
};

cv::Mat lineKernel(double length, double degrees) {
  // Setting the lowest bit makes the size odd, so the kernel has a middle pixel and does not shift
  // the picture: a length of 3.5 rounds up to 4 and becomes 5.
  const int size = int(std::ceil(length)) | 1;
  cv::Mat big(size * 8, size * 8, CV_32F, cv::Scalar(0));
  const double a = degrees * kPi / 180.0;
  const cv::Point2d c(size * 4.0, size * 4.0),
      d(std::cos(a) * length * 4, std::sin(a) * length * 4);
  // Drawn eight times larger and then averaged down, the line gets a fractional length and smooth
  // edges. Dividing by the sum below keeps the picture's brightness.
  cv::line(big, c - d, c + d, cv::Scalar(1), 8, cv::LINE_AA);
  cv::Mat kernel;
  cv::resize(big, kernel, {size, size}, 0, 0, cv::INTER_AREA);
  return kernel / cv::sum(kernel)[0];
}

// Weights are 1 up to radius - 0.5 and fall to 0 at radius + 0.5, so the radius need not be whole.
// With 1.5, the direct neighbours weigh 1, the diagonal ones 2 - 1.41 = 0.59 and those two pixels
// away 0, before all are divided by the sum.
cv::Mat discKernel(double radius) {
  const int half = int(std::ceil(radius));
  cv::Mat kernel(2 * half + 1, 2 * half + 1, CV_32F);
  for (int y = -half; y <= half; ++y)
    for (int x = -half; x <= half; ++x)
      kernel.at<float>(y + half, x + half) =
          float(std::clamp(radius + 0.5 - std::hypot(x, y), 0.0, 1.0));
  return kernel / cv::sum(kernel)[0];
}

// What the camera makes of the scene: light, glare on the page, blur, sensor noise, then JPEG.
std::vector<uchar> photograph(const cv::Mat& scene, const Optics& o,
                              const std::vector<cv::Point2d>& page, Rng& rng) {
  cv::Mat f;
  scene.convertTo(f, CV_32FC3);
  const cv::Point2d centre(f.cols / 2.0, f.rows / 2.0);
  const double corner = cv::norm(centre);
  // The values for the band and the glare are drawn even when both are off, so switching one on
  // leaves the later draws of the shot alone.
  const double bandAngle = uniform(rng, 0, kPi), bandAt = uniform(rng, -0.3, 0.3) * f.cols;
  cv::Point2d glareAt = (page[0] + page[1] + page[2] + page[3]) * 0.25;
  // Starts from the page's middle and goes up to 60 percent of the way to one corner, so for the
  // usual convex outline the reflection is centred on the page.
  glareAt += (page[integer(rng, 0, 3)] - glareAt) * uniform(rng, 0, 0.6);
  const double glareSize = std::sqrt(polygonArea(page)) * uniform(rng, 0.12, 0.25);
  for (int y = 0; y < f.rows; ++y) {
    cv::Vec3f* row = f.ptr<cv::Vec3f>(y);
    for (int x = 0; x < f.cols; ++x) {
      const double r = cv::norm(cv::Point2d(x, y) - centre) / corner;
      double light = 1.0 - o.vignette * r * r;
      if (o.shadowBand > 0) {
        const double across =
            (x - centre.x) * std::cos(bandAngle) + (y - centre.y) * std::sin(bandAngle) - bandAt;
        // The band is a bell curve across its direction, with a spread of 40 frame pixels, so its
        // edges have no visible line.
        light *= 1.0 - o.shadowBand * std::exp(-across * across / (2 * 40.0 * 40.0));
      }
      double shine = 0;
      if (o.glare > 0) {
        const double d = cv::norm(cv::Point2d(x, y) - glareAt) / glareSize;
        shine = o.glare * std::exp(-d * d);
      }
      for (int c = 0; c < 3; ++c) row[x][c] = float(row[x][c] * o.gains[c] * light + shine);
    }
  }
  // Blur comes after light and glare and before noise, because the lens smears what it sees but
  // not the sensor's grain. Values above 255 are still kept here, so a strong reflection spreads
  // as it should. Blurs too small to matter are skipped.
  if (o.defocusRadius > 0.3) cv::filter2D(f, f, -1, discKernel(o.defocusRadius));
  if (o.motionLength > 1) cv::filter2D(f, f, -1, lineKernel(o.motionLength, o.motionAngle));
  cv::Mat noise(f.size(), CV_32FC3);
  cv::RNG sensor(rng());
  sensor.fill(noise, cv::RNG::NORMAL, 0, 1);
  for (int y = 0; y < f.rows; ++y) {
    cv::Vec3f* row = f.ptr<cv::Vec3f>(y);
    const cv::Vec3f* n = noise.ptr<cv::Vec3f>(y);
    for (int x = 0; x < f.cols; ++x)
      for (int c = 0; c < 3; ++c) {
        // Clipping before the noise is added imitates a sensor that is full: lost highlights stay
        // lost.
        const float level = std::clamp(row[x][c], 0.0f, 255.0f);
        // The variances add, and one part grows with brightness. At level 200 with sigma 1.5, the
        // result is sqrt(2.25 + 10) = 3.5.
        const float sigma = float(std::sqrt(o.noiseSigma * o.noiseSigma + 0.05 * level));
        row[x][c] = level + n[x][c] * sigma;
      }
  }
  cv::Mat bytes;
  f.convertTo(bytes, CV_8UC3);
  std::vector<uchar> jpeg;
  cv::imencode(".jpg", bytes, jpeg, {cv::IMWRITE_JPEG_QUALITY, o.jpegQuality});
  return jpeg;
}

// ---- Shots: one still or one camera run --------------------------------------------------------

struct Shot {
  // Must not be empty: the first page sets the distance and is the one the hand covers.
  std::vector<int> pages;  // indices of the pages on the sheet
  bool facingText = false;
  Placement placement;
  double coverage = 0.3;  // of the frame by the first page
  Optics optics;
  double handShare = 0;
};

struct Rendered {
  std::vector<uchar> jpeg;
  // The coverage is measured after placing, so it can differ from the share the shot asked for.
  double tilt = 0, coverage = 0;
  std::vector<double> inView;  // share of each page in the frame
};

Rendered render(const std::vector<EvalPage>& pages, const Shot& shot, const Camera& camera,
                cv::Size frame, Rng& rng, Placement* placed = nullptr) {
  std::vector<const cv::Mat*> pictures;
  // Stores addresses only; the pictures stay with `pages`, which must outlive the sheet printing
  // below.
  for (int page : shot.pages) pictures.push_back(&pages[page].picture);
  const Sheet sheet = printSheet(pictures, shot.facingText, rng);
  // The whole sheet becomes one unit wide, whatever its pixel size. A distance therefore means the
  // same only for sheets of similar layout, since a second column makes each page half as large.
  const double unitsPerPixel = 1.0 / sheet.pixels.cols;
  Placement p = shot.placement;
  // The sheet's centre is the placement's; coverage is measured on the first page.
  const auto pageInUnits = [&](const cv::Rect2d& area) {
    return cv::Rect2d((area.x - sheet.aim.x) * unitsPerPixel,
                      (area.y - sheet.aim.y) * unitsPerPixel, area.width * unitsPerPixel,
                      area.height * unitsPerPixel);
  };
  // Without a given pose, the distance is searched for so that the first page gets its coverage.
  // With one, the pose is taken as it is, which keeps a clip's movement intact.
  if (!placed) placeForCoverage(p, pageInUnits(sheet.pageAreas[0]), shot.coverage, camera, frame);
  if (placed) p = *placed;
  Rendered out;
  out.tilt = p.tilt;
  const cv::Matx33d h = sheetHomography(p, camera, frame);
  out.coverage = coverageOf(h, pageInUnits(sheet.pageAreas[0]), frame).ofFrame;
  for (const cv::Rect2d& area : sheet.pageAreas)
    out.inView.push_back(coverageOf(h, pageInUnits(area), frame).inView);

  const cv::Size big(frame.width * kSupersample, frame.height * kSupersample);
  const cv::Matx33d up(kSupersample, 0, 0, 0, kSupersample, 0, 0, 0, 1);
  // The scaling to the large scene comes last, so the camera works in frame pixels and the sheet
  // lands at twice those coordinates.
  const cv::Matx33d toBig = up * sheetToFrame(p, camera, frame, sheet, unitsPerPixel);
  cv::Mat scene = background(big, rng);
  cv::warpPerspective(sheet.pixels, scene, cv::Mat(toBig), big, cv::INTER_LINEAR,
                      cv::BORDER_TRANSPARENT);
  const std::vector<cv::Point2d> firstPage = mapped(toBig, rectCorners(sheet.pageAreas[0]));
  if (shot.handShare > 0) drawHand(scene, firstPage, shot.handShare, rng);
  cv::Mat small;
  cv::resize(scene, small, frame, 0, 0, cv::INTER_AREA);
  std::vector<cv::Point2d> pageInFrame;
  // The hand was drawn in the large scene, but photograph works on the reduced picture, so the
  // page outline has to shrink with it.
  for (const cv::Point2d& q : firstPage) pageInFrame.push_back(q * (1.0 / kSupersample));
  out.jpeg = photograph(small, shot.optics, pageInFrame, rng);
  if (placed) *placed = p;
  return out;
}

// A plain still: a page in a mild camera, before the bucket's own condition is applied.
Shot ordinaryShot(int pageCount, Rng& rng) {
  Shot s;
  // Requires a page count of at least 1; the range given to the distribution would otherwise be
  // invalid.
  s.pages = {integer(rng, 0, pageCount - 1)};
  s.facingText = chance(rng, 0.4);
  s.placement.tilt = uniform(rng, 0, 30);
  s.placement.tiltAxis = uniform(rng, 0, 360);
  s.placement.roll = uniform(rng, -180, 180);
  s.placement.offset = {uniform(rng, -0.12, 0.12), uniform(rng, -0.12, 0.12)};
  s.coverage = uniform(rng, 0.2, 0.5);
  s.optics.noiseSigma = uniform(rng, 0.5, 3);
  s.optics.jpegQuality = integer(rng, 80, 95);
  s.optics.vignette = uniform(rng, 0.05, 0.3);
  const double exposure = uniform(rng, 0.8, 1.15);
  // Exposure scales all three channels together, while only blue and red vary against green, so
  // the colour cast stays slight.
  s.optics.gains = cv::Vec3d(uniform(rng, 0.92, 1.08), 1, uniform(rng, 0.92, 1.08)) * exposure;
  if (chance(rng, 0.3)) s.optics.defocusRadius = uniform(rng, 0.3, 1.0);
  return s;
}

// "name:low-high" to the range.
std::pair<double, double> rangeOf(const std::string& label) {
  // "defocus:1-2.5" gives 1 and 2.5. Looking for the dash only after the colon lets the name
  // contain one. Labels without a range, such as "cast", must not come here: std::stod throws on
  // text that is no number.
  const auto colon = label.find(':'), dash = label.find('-', colon);
  return {std::stod(label.substr(colon + 1, dash - colon - 1)), std::stod(label.substr(dash + 1))};
}

Shot shotFor(const std::string& label, int pageCount, Rng& rng) {
  // The ordinary shot is drawn in full first, and the branch below then overrides what its bucket
  // is about. A label that matches no branch silently stays an ordinary shot, so a new kind of
  // bucket needs its own branch here.
  Shot s = ordinaryShot(pageCount, rng);
  const std::string kind = label.substr(0, label.find(':'));
  // Reads the range only when called, so that labels without one can pass through this function.
  const auto within = [&] {
    const auto [low, high] = rangeOf(label);
    return uniform(rng, low, high);
  };
  if (kind == "tilt") {
    s.placement.tilt = within();
    s.coverage = uniform(rng, 0.15, 0.5);
  } else if (kind == "coverage") {
    s.coverage = within() / 100.0;
    // A page that nearly fills the frame would be pushed out of it by the full offset.
    if (s.coverage > 0.6) s.placement.offset *= 0.3;
  } else if (kind == "motion") {
    s.optics.motionLength = within();
    s.optics.motionAngle = uniform(rng, 0, 180);
    // Leaves the motion as the only blur, so the bucket measures just that.
    s.optics.defocusRadius = 0;
  } else if (kind == "defocus") {
    s.optics.defocusRadius = within();
  } else if (kind == "jpeg") {
    s.optics.jpegQuality = int(std::lround(within()));
  } else if (kind == "noise") {
    s.optics.noiseSigma = within();
  } else if (kind == "hand") {
    s.handShare = within() / 100.0;
  } else if (kind == "cast") {
    // Gains in blue, green, red order: a warm light, a greenish one, a bluish one, a dark picture
    // and an overexposed one.
    const std::array<cv::Vec3d, 5> casts = {cv::Vec3d(0.55, 0.85, 1.2), cv::Vec3d(0.9, 1.12, 0.75),
                                            cv::Vec3d(1.3, 1.05, 0.8), cv::Vec3d(0.5, 0.5, 0.55),
                                            cv::Vec3d(1.25, 1.3, 1.35)};
    s.optics.gains = casts[integer(rng, 0, 4)] * uniform(rng, 0.85, 1.1);
  } else if (kind == "glare") {
    s.optics.glare = uniform(rng, 150, 260);
  } else if (kind == "lamp") {
    // A page photographed at a desk under a lamp: warm light falling off, the phone's shadow,
    // a soft reflection, a slightly soft focus.
    s.optics.gains = cv::Vec3d(0.65, 0.88, 1.12) * uniform(rng, 0.8, 1.1);
    s.optics.vignette = uniform(rng, 0.35, 0.6);
    s.optics.shadowBand = uniform(rng, 0.25, 0.5);
    s.optics.glare = uniform(rng, 40, 110);
    s.optics.defocusRadius = uniform(rng, 0.5, 1.5);
    s.optics.noiseSigma = uniform(rng, 2, 5);
    s.optics.jpegQuality = integer(rng, 60, 85);
    s.placement.tilt = uniform(rng, 10, 40);
  } else if (kind == "two") {
    // Draws from one value fewer and steps over the first page, so both pages differ without
    // drawing again. With 5 pages and page 2 first, 0 and 1 stay while 2 and 3 become 3 and 4.
    // This needs at least two pages, which writeEvalSet checks.
    int other = integer(rng, 0, pageCount - 2);
    if (other >= s.pages[0]) ++other;
    s.pages.push_back(other);
    s.facingText = false;
    s.coverage = uniform(rng, 0.12, 0.3);
    s.placement.offset = {uniform(rng, -0.05, 0.05), uniform(rng, -0.05, 0.05)};
    s.placement.tilt = uniform(rng, 0, 35);
    // The spread is either nearly upright or nearly upside down, never sideways.
    s.placement.roll = uniform(rng, -30, 30) + (chance(rng, 0.5) ? 180 : 0);
  }
  return s;
}

// `names` and `inView` run in parallel. Shares of 0.8, 0.4 and 0.02 for pages a, b and c give
// "a,?b": the question mark means partly in view, and c is dropped. If nothing remains, a dash
// stands there. Spaces separate the fields and commas the names, so names should contain neither.
std::string tagged(const std::string& file, const std::vector<std::string>& names,
                   const std::vector<double>& inView, const std::string& bucket,
                   const std::string& clip, double tilt, double coverage) {
  std::ostringstream line;
  line << file << " ";
  std::string joined;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // A page mostly out of view may or may not be found: it is neither missed nor false.
    if (inView[i] < 0.05) continue;
    if (!joined.empty()) joined += ",";
    joined += (inView[i] < 0.6 ? "?" : "") + names[i];
  }
  line << (joined.empty() ? "-" : joined) << " bucket=" << bucket << " clip=" << clip;
  // Three significant digits, not three decimals: 0.23456 is written as 0.235.
  line.precision(3);
  line << " tilt=" << tilt << " coverage=" << coverage;
  return line.str();
}

void writeFile(const std::filesystem::path& file, const std::vector<uchar>& bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

// FNV-1a: the same number for a label on every platform.
std::uint32_t labelHash(const std::string& label) {
  std::uint32_t hash = 2166136261u;
  // Going through unsigned char keeps bytes above 127 from being sign-extended, and the 32-bit
  // product wraps in a defined way.
  for (unsigned char c : label) hash = (hash ^ c) * 16777619u;
  return hash;
}

struct Job {
  int order;  // of the bucket: file names sort in report order
  std::string bucket;
  // Counts from 0 within its bucket; it is part of both the file name and the seed.
  int item;
};

std::vector<std::string> makeStill(const std::vector<EvalPage>& pages, const Job& job,
                                   const std::filesystem::path& folder,
                                   const EvalSetOptions& options, Rng& rng) {
  const Camera camera = cameraFor(options.frameSize, options.fieldOfView);
  std::string stem = job.bucket;
  // Windows does not allow a colon in file names. Item 7 of the first bucket becomes
  // "00_tilt_0-25_0007.jpg".
  std::replace(stem.begin(), stem.end(), ':', '_');
  char file[96];
  std::snprintf(file, sizeof file, "%02d_%s_%04d.jpg", job.order, stem.c_str(), job.item);
  if (job.bucket == "none") {
    // A desk, sometimes with a printed picture of something else on it.
    Shot shot = ordinaryShot(1, rng);
    cv::Mat scene = background(
        {options.frameSize.width * kSupersample, options.frameSize.height * kSupersample}, rng);
    if (chance(rng, 0.6)) {
      const cv::Mat stranger = strangerPicture(rng);
      const Sheet sheet = printSheet({&stranger}, chance(rng, 0.5), rng);
      Placement p = shot.placement;
      // The coverage is applied to a rectangle the size of the whole sheet, one unit wide, because
      // no page needs to be measured here.
      placeForCoverage(p, cv::Rect2d(-0.5, -0.5, 1, 1.0 * sheet.pixels.rows / sheet.pixels.cols),
                       shot.coverage, camera, options.frameSize);
      const cv::Matx33d up(kSupersample, 0, 0, 0, kSupersample, 0, 0, 0, 1);
      cv::warpPerspective(
          sheet.pixels, scene,
          cv::Mat(up * sheetToFrame(p, camera, options.frameSize, sheet, 1.0 / sheet.pixels.cols)),
          scene.size(), cv::INTER_LINEAR, cv::BORDER_TRANSPARENT);
    }
    cv::Mat small;
    cv::resize(scene, small, options.frameSize, 0, 0, cv::INTER_AREA);
    // photograph needs four corners to place its glare. An ordinary shot has no glare, so this
    // rectangle leaves no trace in the picture.
    const std::vector<cv::Point2d> middle = rectCorners({200, 150, 240, 180});
    writeFile(folder / file, photograph(small, shot.optics, middle, rng));
    // The dash says that no page of the book is in view. As with the other stills, the file's own
    // name serves as the clip, so each picture forms a group of one.
    return {std::string(file) + " - bucket=none clip=" + file};
  }
  const Shot shot = shotFor(job.bucket, int(pages.size()), rng);
  const Rendered r = render(pages, shot, camera, options.frameSize, rng);
  writeFile(folder / file, r.jpeg);
  std::vector<std::string> names;
  for (int page : shot.pages) names.push_back(pages[page].name);
  return {tagged(file, names, r.inView, job.bucket, file, r.tilt, r.coverage)};
}

// A hand-held camera's run over one page: a slow drift, or a drift with a quick swing away and
// back (the page blurring with the speed of the move).
std::vector<std::string> makeClip(const std::vector<EvalPage>& pages, const Job& job,
                                  const std::filesystem::path& folder,
                                  const EvalSetOptions& options, Rng& rng) {
  const Camera camera = cameraFor(options.frameSize, options.fieldOfView);
  const bool fast = job.bucket == "sequence:fast";
  Shot shot = ordinaryShot(int(pages.size()), rng);
  shot.facingText = false;
  shot.coverage = uniform(rng, 0.2, 0.45);
  shot.placement.tilt = uniform(rng, 5, 35);
  // Leaves room for the drift and the swing that are added to this offset later.
  shot.placement.offset *= 0.5;
  // The start pose fixes the distance; the run moves about it.
  {
    Placement start = shot.placement;
    const cv::Mat& picture = pages[shot.pages[0]].picture;
    // The sheet is not printed yet, so its page is taken to be 90 percent of the sheet's width.
    // The real margins differ a little, and tagged therefore reports the coverage that render
    // measures.
    placeForCoverage(start,
                     cv::Rect2d(-0.45, -0.45 * picture.rows / picture.cols, 0.9,
                                0.9 * picture.rows / picture.cols),
                     shot.coverage, camera, options.frameSize);
    shot.placement.distance = start.distance;
  }
  // Just over 2 pi, so each movement can start at any point of its wave.
  const double phase[4] = {uniform(rng, 0, 6.3), uniform(rng, 0, 6.3), uniform(rng, 0, 6.3),
                           uniform(rng, 0, 6.3)};
  const double swingAt = uniform(rng, 8, 18), swingSize = uniform(rng, 0.15, 0.3),
               swingAngle = uniform(rng, 0, 2 * kPi);
  // Depends on the time alone and accepts fractions of a frame, which the blur below relies on.
  // The distance reuses the phase of the roll.
  const auto poseAt = [&](double t) {
    Placement p = shot.placement;
    p.offset.x += 0.04 * std::sin(0.11 * t + phase[0]);
    p.offset.y += 0.03 * std::sin(0.13 * t + phase[1]);
    p.roll += 6 * std::sin(0.07 * t + phase[2]);
    // A tilt below zero would lean the sheet the other way; the limit holds it flat instead.
    p.tilt = std::max(0.0, p.tilt + 8 * std::sin(0.09 * t + phase[3]));
    p.distance *= 1 + 0.12 * std::sin(0.05 * t + phase[2]);
    if (fast) {  // out and back within about six frames
      // A bell curve about `swingAt`: 3 frames away, 37 percent of the swing remains, and 6 frames
      // away about 2 percent. At its peak, a swing of 0.3 moves the page by 0.3 of the frame's
      // width or height and adds 7.5 degrees of roll.
      const double u = (t - swingAt) / 3.0;
      const double swing = swingSize * std::exp(-u * u);
      p.offset += cv::Point2d(std::cos(swingAngle), std::sin(swingAngle)) * swing;
      p.roll += 25 * swing;
    }
    return p;
  };
  const cv::Point2d middle(options.frameSize.width / 2.0, options.frameSize.height / 2.0);
  const auto pageCentreAt = [&](double t) {
    // The sheet's origin is the point the camera aims at, here the middle of the only page, so its
    // path stands for the page's movement.
    const cv::Vec3d c = sheetHomography(poseAt(t), camera, options.frameSize) * cv::Vec3d(0, 0, 1);
    return cv::Point2d(c[0] / c[2], c[1] / c[2]);
  };
  std::vector<std::string> lines;
  char clip[64];
  std::snprintf(clip, sizeof clip, "%02d_%s_%03d", job.order, fast ? "fast" : "slow", job.item);
  // Drawn once, after the values for the movement, and reused for every frame.
  const std::uint32_t sceneSeed = rng();
  for (int n = 0; n < kClipFrames; ++n) {
    Rng sceneRng(sceneSeed);  // the same desk under every frame of the run
    Placement p = poseAt(n);
    Shot frameShot = shot;
    // Motion blur over half a frame's time, along the page's move.
    const cv::Point2d move = pageCentreAt(n + 0.25) - pageCentreAt(n - 0.25);
    // The distance is already in frame pixels, as lineKernel expects. In a slow run it can stay
    // below 1, and photograph then adds no motion blur.
    frameShot.optics.motionLength = cv::norm(move);
    frameShot.optics.motionAngle = std::atan2(move.y, move.x) * 180 / kPi;
    // Passing the pose switches off the search for the distance. Otherwise every frame would be
    // brought back to the same coverage, and the movement towards and away from the page would
    // vanish.
    Rendered r = render(pages, frameShot, camera, options.frameSize, sceneRng, &p);
    char file[96];
    std::snprintf(file, sizeof file, "%s_f%02d.jpg", clip, n);
    writeFile(folder / file, r.jpeg);
    // All frames of a run carry the same clip name, which is what ties them together in truth.txt.
    lines.push_back(
        tagged(file, {pages[shot.pages[0]].name}, r.inView, job.bucket, clip, r.tilt, r.coverage));
  }
  return lines;
}

}  // namespace

// The seed depends on `number` alone, so the same number gives the same picture again. Pages of
// text are excluded.
cv::Mat otherPicture(int number) {
  std::seed_seq seeds{0x07e4u, std::uint32_t(number)};
  Rng rng(seeds);
  return strangerPicture(rng, false);
}

// The position in the list becomes the number in front of each file name, so inserting a bucket
// renames the files of those after it. Their contents stay the same, because the seed uses the
// label; changing a label does change its pictures. For clips the count means runs: 8 runs of 30
// frames make 240 pictures.
const std::vector<Bucket>& buckets() {
  static const std::vector<Bucket> all = {
      {"tilt:0-25", 80},
      {"tilt:25-40", 80},
      {"tilt:40-50", 80},
      {"tilt:50-60", 80},
      {"tilt:60-70", 60},
      {"coverage:5-10", 60},
      {"coverage:10-20", 80},
      {"coverage:20-40", 60},
      {"coverage:40-70", 60},
      {"coverage:70-100", 60},
      {"motion:2-5", 60},
      {"motion:5-9", 80},
      {"defocus:1-2.5", 60},
      {"defocus:2.5-5", 80},
      {"jpeg:20-35", 80},
      {"jpeg:35-60", 60},
      {"noise:8-20", 80},
      {"cast", 60},
      {"glare", 60},
      {"hand:5-20", 60},
      {"hand:20-35", 80},
      {"lamp", 40},
      {"two", 80},
      {"sequence:slow", 8, true},
      {"sequence:fast", 8, true},
      {"none", 300},
  };
  return all;
}

int writeEvalSet(const std::vector<EvalPage>& pages, const std::filesystem::path& folder,
                 const EvalSetOptions& options) {
  if (pages.size() < 2) throw std::runtime_error("the evaluation set needs at least two pages");
  std::filesystem::create_directories(folder);
  std::vector<Job> jobs;
  std::vector<bool> isClip;
  for (const Bucket& bucket : buckets()) {
    if (!options.only.empty() &&
        std::find(options.only.begin(), options.only.end(), bucket.label) == options.only.end())
      continue;
    // Even a tiny share keeps one item per chosen bucket: 60 * 0.001 rounds to 0 and is raised to
    // 1.
    const int count = std::max(1, int(std::lround(bucket.count * options.share)));
    for (int item = 0; item < count; ++item) {
      // The index comes from the address within the full list, so it stays the same when `only`
      // leaves out other buckets. This works because buckets() returns a reference to one static
      // vector.
      jobs.push_back({int(&bucket - buckets().data()), bucket.label, item});
      isClip.push_back(bucket.clip);
    }
  }
  // Sized before the threads start, so each job writes to its own element without a lock, and the
  // order of truth.txt does not depend on which thread finishes first.
  std::vector<std::vector<std::string>> lines(jobs.size());
  std::atomic<std::size_t> next{0};
  std::exception_ptr failure;
  std::mutex failureLock;
  const auto work = [&] {
    // The atomic increment gives each index to exactly one thread, and a fast thread simply takes
    // more jobs.
    for (std::size_t j; (j = next++) < jobs.size();) {
      // An exception that left a thread's function would end the program. The first one is kept
      // for the caller, and the remaining jobs still run.
      try {
        // Each shot's randomness comes from the seed, its bucket and its number only.
        std::seed_seq seeds{options.seed, labelHash(jobs[j].bucket), std::uint32_t(jobs[j].item)};
        Rng rng(seeds);
        lines[j] = isClip[j] ? makeClip(pages, jobs[j], folder, options, rng)
                             : makeStill(pages, jobs[j], folder, options, rng);
      } catch (...) {
        std::lock_guard lock(failureLock);
        if (!failure) failure = std::current_exception();
      }
    }
  };
  std::vector<std::thread> threads;
  // Counts from 1 because the calling thread works too: 4 means three extra threads, and 0 or 1
  // means none.
  for (int t = 1; t < std::max(1, options.threads); ++t) threads.emplace_back(work);
  work();
  // Only after all threads have been joined may `failure` and `lines` be read without a lock.
  for (std::thread& t : threads) t.join();
  // Comes before truth.txt is opened, so a failed run can leave pictures behind but writes no new
  // list for them.
  if (failure) std::rethrow_exception(failure);
  std::ofstream truth(folder / "truth.txt");
  int frames = 0;
  for (const std::vector<std::string>& shot : lines)
    for (const std::string& line : shot) truth << line << "\n", ++frames;
  if (!truth) throw std::runtime_error("cannot write " + (folder / "truth.txt").string());
  return frames;
}

}  // namespace arbook::tools::evalset
