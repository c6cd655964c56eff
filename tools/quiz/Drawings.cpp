/*
 * Paints the picture for a quiz subject into one rectangle of a canvas. The entry point draw picks
 * a painter by the subject's kind: creatures and counted parts become a Body that drawBody paints,
 * things come from a table of small functions, and dots, eyes, lengths and times have painters of
 * their own. Painters work through a Pen in coordinates from 0 to 1 with y growing downward, so
 * they fit an area of any size. Later strokes cover earlier ones, which makes the order of calls
 * part of each drawing. Unknown kinds, keys and units throw.
 */
#include "Drawings.h"

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "Pen.h"

namespace arbook::quiz {
namespace {

using cv::Scalar;

// Colours (BGR).
const Scalar kInk(40, 40, 40), kWhite(255, 255, 255), kBlack(25, 25, 25);
const Scalar kBrown(40, 70, 120), kDarkBrown(25, 40, 70), kGreen(60, 160, 60),
    kDarkGreen(40, 100, 40);
const Scalar kYellow(20, 200, 245), kOrange(20, 130, 245), kRed(40, 40, 210), kBlue(200, 120, 40);
const Scalar kPink(190, 150, 245), kPurple(160, 60, 130), kGrey(150, 150, 150),
    kSand(120, 190, 225);
const Scalar kSky(240, 220, 180), kWater(220, 150, 60), kLeaf(50, 170, 80), kSoil(50, 90, 140);

// ---- creatures ----

// A creature seen from above, head up: its segments, legs, wings and extras.
struct Body {
  // Ordered from head to rear: the first entry is taken as the head and the last as the abdomen
  // that carries stripes, shell line, sting and tail. It must not be empty, because drawBody reads
  // both ends.
  std::vector<cv::Vec3d> segments;  // centre y, half width, half height (unit square)
  // Legs, wings and antennae are totals for both sides and are halved when drawn, so they should
  // be even.
  int legs = 6;
  int wings = 0;
  int antennae = 2;
  Scalar colour = kBrown;
  Scalar wingColour = Scalar(235, 225, 215);
  double legLength = 0.22;
  double wingSize = 0.2;
  double antennaLength = 0.18;
  bool stripes = false, sting = false, pincers = false, tail = false, graspers = false;
  bool horn = false, jumpLegs = false, shellLine = false, wingSpots = false;
  int legSegment =
      1;  // segment carrying the legs; -1 spreads them along every segment but the head
};

double segmentTop(const Body& b) {
  return b.segments.front()[0] - b.segments.front()[2];
}

void drawLegs(const Pen& pen, const Body& b) {
  const int perSide = b.legs / 2;
  if (perSide == 0) return;
  double top, bottom;
  // The legs share the middle 80 percent of the chosen segment. The ant's segment at 0.38 with
  // half height 0.1 carries them from 0.30 to 0.46. The index is not checked, so it must fit the
  // segment list.
  if (b.legSegment >= 0) {
    const cv::Vec3d& s = b.segments[static_cast<std::size_t>(b.legSegment)];
    top = s[0] - s[2] * 0.8, bottom = s[0] + s[2] * 0.8;
  } else {
    // Spreading starts at the second segment to leave the head free, so a body with legSegment -1
    // needs at least two segments.
    top = b.segments[1][0], bottom = b.segments.back()[0];
  }
  for (int side : {-1, 1})
    for (int k = 0; k < perSide; ++k) {
      // t runs from 0 for the front leg to 1 for the last. A single leg per side takes the middle,
      // which also avoids dividing by zero.
      const double t = perSide == 1 ? 0.5 : static_cast<double>(k) / (perSide - 1);
      const double y = top + (bottom - top) * t;
      // Front legs reach forward, back legs backward; each leg has a knee.
      const double slant = (t - 0.5) * 1.2;
      const double knee = 0.5 + side * b.legLength * 0.55;
      std::vector<cv::Point2d> leg{{0.5, y},
                                   {knee, y - 0.04 + slant * 0.08},
                                   {0.5 + side * b.legLength, y + slant * b.legLength}};
      const bool jumper = b.jumpLegs && k == perSide - 1;
      // The last pair is replaced by a knee high above the root and a foot far behind. These
      // offsets are fixed and ignore legLength.
      if (jumper) leg = {{0.5, y}, {0.5 + side * 0.16, y - 0.14}, {0.5 + side * 0.2, y + 0.3}};
      pen.polyline(leg, kBlack, jumper ? 0.022 : 0.012);
    }
}

void drawWings(const Pen& pen, const Body& b) {
  if (b.wings == 0) return;
  // Wings hang on the second segment, or on the first when the body has just one.
  const cv::Vec3d& thorax = b.segments[std::min<std::size_t>(1, b.segments.size() - 1)];
  const int pairs = b.wings / 2;
  for (int p = 0; p < pairs; ++p)
    for (int side : {-1, 1}) {
      // The second pair is a fifth smaller, sits lower and is turned 55 degrees instead of 30. The
      // side factor flips the angle so that left and right mirror each other.
      const double size = b.wingSize * (p == 0 ? 1.0 : 0.8);
      const double x = 0.5 + side * size * 0.9;
      const double y = thorax[0] + size * 0.5 + p * size * 0.9;
      const double angle = side * (30 + 25 * p);
      pen.ellipse(x, y, size, size * 0.55, b.wingColour, angle);
      pen.ellipse(x, y, size, size * 0.55, kInk, angle, 2);
      if (b.wingSpots) {
        // The eyespot lies outward of the wing's centre, with a white dot on the black one.
        pen.circle(x + side * size * 0.3, y, size * 0.16, kBlack);
        pen.circle(x + side * size * 0.3, y, size * 0.08, kWhite);
      }
    }
}

void drawAntennae(const Pen& pen, const Body& b) {
  if (b.antennae == 0) return;
  const double top = segmentTop(b);
  const int perSide = b.antennae / 2;
  for (int side : {-1, 1})
    for (int k = 0; k < perSide; ++k) {
      // Each further pair spreads wider and is shorter, so several pairs stay countable. With a
      // length of 0.22 the first reaches 0.22 and the second 0.176.
      const double spread = 0.05 + 0.06 * k;
      const double reach = b.antennaLength * (1.0 - 0.2 * k);
      pen.polyline({{0.5 + side * 0.015, top + 0.01},
                    {0.5 + side * spread, top - reach * 0.5},
                    {0.5 + side * (spread + reach * 0.5), top - reach}},
                   kBlack, 0.01);
    }
}

void drawBody(const Pen& pen, const Body& b) {
  // Legs and wings come first so that the segments painted afterwards hide their roots on the
  // body's middle line.
  drawLegs(pen, b);
  drawWings(pen, b);
  if (b.tail) {
    // A scorpion's tail curls up over its back and ends in a sting.
    const cv::Vec3d& last = b.segments.back();
    // The tail starts at the rear edge of the last segment and runs down the picture. For the
    // scorpion that edge is 0.52 + 0.12 = 0.64, so the point of the sting ends at 0.94.
    double y = last[0] + last[2];
    for (int k = 0; k < 5; ++k) {
      const double x = 0.5 + 0.05 * std::sin(k * 0.8);
      pen.circle(x, y + 0.04 * k, 0.035, b.colour);
    }
    pen.polygon({{0.47, y + 0.22}, {0.53, y + 0.22}, {0.5, y + 0.3}}, kBlack);
  }
  for (std::size_t i = 0; i < b.segments.size(); ++i) {
    const cv::Vec3d& s = b.segments[i];
    pen.ellipse(0.5, s[0], s[1], s[2], b.colour);
    pen.ellipse(0.5, s[0], s[1], s[2], kInk, 0, 1);
    // Three bars cross the last segment alone, each placed by its half height. On the hornet, with
    // centre 0.6 and half height 0.16, they start at 0.52, 0.592 and 0.664 and are about 0.029
    // thick.
    if (b.stripes && i + 1 == b.segments.size())
      for (int k = 0; k < 3; ++k)
        pen.rect(0.5 - s[1] * 0.9, s[0] - s[2] * 0.5 + k * s[2] * 0.45, 0.5 + s[1] * 0.9,
                 s[0] - s[2] * 0.5 + k * s[2] * 0.45 + s[2] * 0.18, kBlack);
    if (b.shellLine && i + 1 == b.segments.size())
      pen.line(0.5, s[0] - s[2], 0.5, s[0] + s[2], kInk, 0.008);
  }
  if (b.sting) {
    const cv::Vec3d& last = b.segments.back();
    // The base lies 0.01 inside the abdomen so that no gap shows between the two.
    pen.polygon({{0.48, last[0] + last[2] - 0.01},
                 {0.52, last[0] + last[2] - 0.01},
                 {0.5, last[0] + last[2] + 0.07}},
                kBlack);
  }
  if (b.pincers)
    for (int side : {-1, 1}) {
      const double top = segmentTop(b);
      pen.line(0.5 + side * 0.05, top + 0.04, 0.5 + side * 0.16, top - 0.08, b.colour, 0.03);
      pen.ellipse(0.5 + side * 0.18, top - 0.14, 0.05, 0.08, b.colour);
      // A line in the sky colour across the claw marks its opening.
      pen.line(0.5 + side * 0.17, top - 0.2, 0.5 + side * 0.2, top - 0.1, kSky, 0.012);
    }
  if (b.graspers)
    for (int side : {-1, 1}) {
      // The grasping arms start near the top of the second segment, so this flag needs a body with
      // at least two.
      const double y = b.segments[1][0] - b.segments[1][2] * 0.7;
      pen.polyline({{0.5, y}, {0.5 + side * 0.12, y - 0.02}, {0.5 + side * 0.08, y - 0.16}},
                   b.colour, 0.03);
    }
  if (b.horn) {
    const double top = segmentTop(b);
    pen.polygon({{0.48, top + 0.03}, {0.52, top + 0.03}, {0.5, top - 0.12}}, kBlack);
  }
  // Antennae and eyes come last so that no segment covers them.
  drawAntennae(pen, b);
  // Eyes on the head.
  const cv::Vec3d& head = b.segments.front();
  // The eyes sit at half the head's half width on each side, so they follow a wider head, but the
  // dots keep their size.
  for (int side : {-1, 1})
    pen.circle(0.5 + side * head[1] * 0.5, head[0] - head[2] * 0.3, 0.012, kWhite);
}

// Builds the usual head, thorax and abdomen below each other. For insect(0.22, 0.5) the centres
// are 0.22, 0.34 and 0.59, and the abdomen ends at 0.79. Only the abdomen depends on length.
Body insect(double headY, double length) {
  Body b;
  b.segments = {{headY, 0.05, 0.05 * 1.1},
                {headY + 0.12, 0.06, 0.08},
                {headY + 0.12 + length * 0.5, 0.09, length * 0.4}};
  return b;
}

// Each branch changes a generic insect, so whatever it leaves unset keeps the Body default, such
// as six legs and two antennae. An unknown key throws, so a missing drawing cannot pass as a plain
// insect.
Body creatureBody(const std::string& key) {
  Body b = insect(0.22, 0.5);
  if (key == "Ant") {
    b.segments = {{0.22, 0.06, 0.06}, {0.38, 0.05, 0.1}, {0.62, 0.1, 0.14}};
    b.colour = kDarkBrown;
    b.antennaLength = 0.16;
  } else if (key == "Beetle") {
    b.segments = {{0.2, 0.06, 0.05}, {0.3, 0.12, 0.07}, {0.6, 0.2, 0.25}};
    b.colour = Scalar(40, 80, 30);
    b.horn = b.shellLine = true;
    b.antennaLength = 0.08;
  } else if (key == "Butterfly") {
    b.segments = {{0.25, 0.035, 0.035}, {0.38, 0.035, 0.1}, {0.6, 0.03, 0.14}};
    b.colour = kBlack;
    b.wings = 4;
    b.wingSize = 0.22;
    b.wingColour = kOrange;
    b.wingSpots = true;
    b.legLength = 0.08;
  } else if (key == "Centipede") {
    b.segments = {{0.12, 0.05, 0.04}};
    // Fifteen trunk segments follow the head at steps of 0.05, from 0.18 to 0.88; at 0.06 high
    // each they overlap. The 30 legs make 15 per side, spread over that same range, so each trunk
    // segment gets one pair.
    for (int k = 0; k < 15; ++k) b.segments.push_back({0.18 + 0.05 * k, 0.055, 0.03});
    b.legs = 30;
    b.legSegment = -1;
    b.legLength = 0.14;
    b.colour = Scalar(30, 70, 170);
    b.antennaLength = 0.12;
  } else if (key == "Cockroach") {
    b.segments = {{0.2, 0.05, 0.04}, {0.3, 0.14, 0.07}, {0.6, 0.16, 0.24}};
    b.colour = Scalar(30, 60, 120);
    b.shellLine = true;
    b.antennaLength = 0.3;
  } else if (key == "Cricket") {
    b.segments = {{0.2, 0.07, 0.07}, {0.34, 0.08, 0.07}, {0.6, 0.09, 0.2}};
    b.colour = Scalar(30, 80, 100);
    // The jumping legs take the place of the last ordinary pair, so the cricket still shows six
    // legs.
    b.jumpLegs = b.shellLine = true;
    b.antennaLength = 0.3;
  } else if (key == "Hornet") {
    b.segments = {{0.2, 0.06, 0.06}, {0.34, 0.07, 0.08}, {0.6, 0.1, 0.16}};
    b.colour = kYellow;
    b.stripes = b.sting = true;
    b.wings = 4;
    b.wingSize = 0.16;
  } else if (key == "Mantis") {
    b.segments = {{0.14, 0.07, 0.04}, {0.32, 0.03, 0.15}, {0.68, 0.07, 0.2}};
    b.colour = kGreen;
    b.graspers = true;
    // Four walking legs on the abdomen, because the grasping arms make up the third pair.
    b.legs = 4;
    b.legSegment = 2;
    b.legLength = 0.2;
  } else if (key == "Scorpion") {
    b.segments = {{0.32, 0.12, 0.1}, {0.52, 0.1, 0.12}};
    b.colour = Scalar(60, 130, 170);
    b.legs = 8;
    // Legs grow from the front segment here, as on the spider below, because the body has two
    // parts and the front one serves as head and thorax.
    b.legSegment = 0;
    b.antennae = 0;
    b.pincers = b.tail = true;
    b.legLength = 0.2;
  } else if (key == "Spider") {
    b.segments = {{0.36, 0.1, 0.1}, {0.6, 0.15, 0.16}};
    b.colour = Scalar(30, 45, 70);
    b.legs = 8;
    b.legSegment = 0;
    b.antennae = 0;
    b.legLength = 0.32;
  } else if (key == "StickInsect") {
    b.segments = {{0.1, 0.03, 0.03}, {0.3, 0.022, 0.17}, {0.7, 0.02, 0.24}};
    b.colour = Scalar(40, 100, 110);
    b.legLength = 0.3;
    b.antennaLength = 0.08;
  } else {
    throw std::runtime_error("no drawing of the creature " + key);
  }
  return b;
}

// ---- counted parts ----

// A plain creature that shows one count clearly: its legs, wings, antennae or body parts.
Body countingBody(const std::string& kind, int n) {
  // Starts from a plain insect so that the counted part stands out; each branch alters what its
  // count needs.
  Body b = insect(0.25, 0.45);
  b.colour = kBrown;
  if (kind == "legs") {
    b.legs = n;
    if (n > 8) {
      // Many legs get one trunk segment per pair. For 30 legs that is 15 segments, and the spread
      // in drawLegs puts each pair at a segment's centre. The extra 0.005 of half height makes
      // neighbours overlap.
      const int segments = n / 2;
      b.segments = {{0.14, 0.05, 0.04}};
      for (int k = 0; k < segments; ++k)
        b.segments.push_back({0.2 + 0.7 * k / segments, 0.05, 0.35 / segments + 0.005});
      b.legSegment = -1;
      b.legLength = 0.16;
    } else {
      // Up to eight legs share an enlarged middle segment and are made longer, which keeps them
      // apart enough to count.
      b.legSegment = 1;
      b.segments[1] = {0.4, 0.08, 0.12};
      b.segments[2] = {0.66, 0.1, 0.13};
      b.legLength = 0.28;
    }
  } else if (kind == "wings") {
    b.wings = n;
    b.wingSize = 0.18;
    b.legs = 6;
  } else if (kind == "antennae") {
    // The body is rebuilt with its head lower, at 0.38, to make room: the head's top is 0.325 and
    // antennae of 0.22 end near 0.105. The new body drops the colour, so it is set again.
    b = insect(0.38, 0.4);
    b.colour = kBrown;
    b.antennae = n;
    b.antennaLength = 0.22;
  } else if (kind == "bodyParts") {
    b.segments.clear();
    // The parts share a height of 0.7. For three, each gets about 0.233 with centres near 0.297,
    // 0.53 and 0.763. The factor 0.48 leaves a thin gap between them, and each part is wider than
    // the one before.
    const double h = 0.7 / std::max(1, n);
    for (int k = 0; k < n; ++k)
      b.segments.push_back({0.18 + h * (k + 0.5), 0.08 + 0.02 * k, h * 0.48});
    // Legs go on the second part where there is one, since index 1 would not exist on a
    // single-part body.
    b.legSegment = n > 1 ? 1 : 0;
  } else {
    throw std::runtime_error("no counted drawing of " + kind);
  }
  return b;
}

void drawEyes(const Pen& pen, int n) {
  pen.circle(0.5, 0.5, 0.36, Scalar(30, 45, 70));
  for (int k = 0; k < n; ++k) {
    // Rows hold four eyes: x runs from 0.29 to 0.71 and each row is 0.18 lower. Eight eyes fill
    // two rows, at y 0.38 and 0.56.
    const double x = 0.5 + (k % 4 - 1.5) * 0.14, y = 0.38 + (k / 4) * 0.18;
    pen.circle(x, y, 0.05, kWhite);
    pen.circle(x, y, 0.025, kBlack);
  }
}

// Little dots in rows: a number a child can count.
void drawDots(const Pen& pen, int n) {
  const int perRow = n > 20 ? 8 : 6;
  // Rounds up, so a part-filled row counts: 20 dots at 6 per row give (20 + 5) / 6 = 4 rows.
  const int rows = (n + perRow - 1) / perRow;
  // The step shrinks once there are more than six rows, so that large numbers still fit; the later
  // factor 1.3 widens it to the real row distance.
  const double step = std::min(0.14, 0.9 / std::max(1, rows));
  const double top = 0.5 - (rows - 1) * step * 1.3 / 2;
  const double across = 0.8 / (perRow - 1);
  for (int k = 0; k < n; ++k) {
    // The last row holds what is left and is centred by its own length. With 20 dots it has 2,
    // starting at 0.5 - 0.16 / 2 = 0.42.
    const int row = k / perRow, inRow = std::min(perRow, n - row * perRow);
    const double left = 0.5 - (inRow - 1) * across / 2;
    pen.circle(left + (k % perRow) * across, top + row * step * 1.3, 0.035, kBlue);
  }
}

// ---- things ----

void leaf(const Pen& p) {
  p.ellipse(0.5, 0.5, 0.3, 0.22, kLeaf, -30);
  p.line(0.28, 0.7, 0.72, 0.3, kDarkGreen, 0.015);
}
void flower(const Pen& p) {
  p.line(0.5, 0.5, 0.5, 0.95, kDarkGreen, 0.03);
  // Six petals stand 60 degrees apart around (0.5, 0.4); the yellow centre follows, over their
  // inner edges.
  for (int k = 0; k < 6; ++k)
    p.circle(0.5 + 0.14 * std::cos(k * CV_PI / 3), 0.4 + 0.14 * std::sin(k * CV_PI / 3), 0.1,
             kPink);
  p.circle(0.5, 0.4, 0.08, kYellow);
}
void bug(const Pen& p) {
  Body b = insect(0.3, 0.35);
  b.colour = kBlack;
  b.legLength = 0.18;
  drawBody(p, b);
}
void fruit(const Pen& p) {
  p.circle(0.5, 0.56, 0.28, kRed);
  p.line(0.5, 0.3, 0.55, 0.16, kDarkBrown, 0.025);
  p.ellipse(0.62, 0.22, 0.08, 0.04, kLeaf, -20);
}
void sweet(const Pen& p) {  // a honey pot with a drop
  p.ellipse(0.5, 0.6, 0.26, 0.26, kOrange);
  p.rect(0.3, 0.3, 0.7, 0.4, Scalar(60, 160, 230));
  p.circle(0.5, 0.2, 0.05, kYellow);
}
void crumbs(const Pen& p) {
  // k % 3 is the column and k / 3 the row; the odd shift and the growing radius make the nine
  // crumbs look scattered.
  for (int k = 0; k < 9; ++k)
    p.circle(0.25 + (k % 3) * 0.25 + 0.04 * (k % 2), 0.3 + (k / 3) * 0.2, 0.045 + 0.01 * (k % 3),
             Scalar(80, 170, 220));
}
void fish(const Pen& p) {
  p.ellipse(0.45, 0.5, 0.28, 0.16, kBlue);
  p.polygon({{0.7, 0.5}, {0.9, 0.35}, {0.9, 0.65}}, kBlue);
  p.circle(0.28, 0.46, 0.03, kWhite);
}
void seeds(const Pen& p) {
  // Four seeds fill the first row and the other three the second.
  for (int k = 0; k < 7; ++k)
    p.ellipse(0.25 + (k % 4) * 0.17, 0.38 + (k / 4) * 0.24, 0.06, 0.09, Scalar(60, 120, 170), 20);
}
void bone(const Pen& p) {
  p.line(0.28, 0.5, 0.72, 0.5, kWhite, 0.09);
  for (double x : {0.26, 0.74})
    for (double y : {0.44, 0.56}) p.circle(x, y, 0.07, kWhite);
  // The thin grey frame surrounds the white bone without filling its box.
  p.rect(0.2, 0.35, 0.8, 0.65, kGrey, 1);
}
void carrot(const Pen& p) {
  p.polygon({{0.35, 0.3}, {0.65, 0.3}, {0.5, 0.92}}, kOrange);
  p.line(0.5, 0.3, 0.42, 0.1, kLeaf, 0.03);
  p.line(0.5, 0.3, 0.58, 0.1, kLeaf, 0.03);
}
void wood(const Pen& p) {
  p.rect(0.15, 0.4, 0.8, 0.7, kBrown);
  p.ellipse(0.8, 0.55, 0.07, 0.15, Scalar(90, 150, 200));
  p.ellipse(0.8, 0.55, 0.03, 0.07, kBrown, 0, 2);
}
// Callers paint this strip first, since anything already below 0.72 would be covered.
void ground(const Pen& p, Scalar colour) {
  p.rect(0.0, 0.72, 1.0, 1.0, colour);
}
void anthill(const Pen& p) {
  ground(p, kSoil);
  p.polygon({{0.15, 0.75}, {0.5, 0.25}, {0.85, 0.75}}, Scalar(60, 110, 160));
  p.ellipse(0.5, 0.33, 0.05, 0.03, kBlack);
  for (int k = 0; k < 4; ++k) p.circle(0.25 + 0.15 * k, 0.82, 0.015, kBlack);
}
void web(const Pen& p) {
  for (int k = 0; k < 8; ++k)
    p.line(0.5, 0.5, 0.5 + 0.42 * std::cos(k * CV_PI / 4), 0.5 + 0.42 * std::sin(k * CV_PI / 4),
           kGrey, 0.008);
  // The rings go over the eight spokes, which stand 45 degrees apart.
  for (double r : {0.12, 0.22, 0.32, 0.4}) p.circle(0.5, 0.5, r, kGrey, 2);
}
void paperNest(const Pen& p) {
  p.line(0.5, 0.0, 0.5, 0.2, kDarkBrown, 0.03);
  p.ellipse(0.5, 0.5, 0.3, 0.34, Scalar(150, 180, 200));
  for (int k = 0; k < 4; ++k) p.ellipse(0.5, 0.3 + 0.12 * k, 0.28, 0.03, Scalar(110, 140, 160));
  p.circle(0.5, 0.8, 0.05, kBlack);
}
void underStone(const Pen& p) {
  ground(p, kSoil);
  p.ellipse(0.5, 0.68, 0.36, 0.2, kGrey);
  p.ellipse(0.5, 0.68, 0.36, 0.2, kInk, 0, 2);
}
void desert(const Pen& p) {
  // The sky fills the whole area, so it has to come before the dunes, the sun and the cactus.
  p.rect(0, 0, 1, 1, kSky);
  p.ellipse(0.3, 0.9, 0.5, 0.25, kSand);
  p.ellipse(0.8, 0.95, 0.4, 0.2, Scalar(100, 170, 215));
  p.circle(0.8, 0.2, 0.1, kYellow);
  p.rect(0.28, 0.45, 0.34, 0.8, kGreen);  // a cactus
  p.rect(0.2, 0.52, 0.28, 0.56, kGreen);
  p.rect(0.2, 0.42, 0.24, 0.56, kGreen);
}
void meadow(const Pen& p) {
  ground(p, kLeaf);
  for (double x : {0.2, 0.5, 0.8}) {
    // A second Pen on a smaller rectangle lets flower draw in its own 0 to 1 space. The three
    // boxes are 0.3 wide and 0.3 apart, so they touch but do not overlap. Other scenes place whole
    // drawings the same way.
    Pen small{p.canvas, cv::Rect(p.at(x - 0.15, 0.25), p.at(x + 0.15, 0.75))};
    flower(small);
  }
}
void grass(const Pen& p) {
  for (int k = 0; k < 12; ++k) {
    const double x = 0.08 + 0.075 * k;
    // k % 3 - 1 gives -1, 0 or 1, so the blades lean left, stand upright or lean right in turn,
    // and their tips differ in height.
    p.line(x, 0.95, x + 0.04 * ((k % 3) - 1), 0.35 + 0.1 * (k % 3), kLeaf, 0.02);
  }
}
void bush(const Pen& p) {
  p.line(0.5, 0.95, 0.5, 0.5, kDarkBrown, 0.04);
  for (int k = 0; k < 6; ++k)
    p.ellipse(0.5 + 0.25 * std::cos(k), 0.45 + 0.2 * std::sin(k * 1.7), 0.14, 0.08, kLeaf, k * 30);
}
void house(const Pen& p) {
  p.rect(0.25, 0.45, 0.75, 0.9, Scalar(200, 220, 240));
  p.polygon({{0.18, 0.47}, {0.5, 0.15}, {0.82, 0.47}}, kRed);
  p.rect(0.44, 0.65, 0.56, 0.9, kBrown);
  p.rect(0.3, 0.52, 0.4, 0.62, kBlue);
}
void sea(const Pen& p) {
  p.rect(0, 0.3, 1, 1, kWater);
  for (int k = 0; k < 4; ++k) p.ellipse(0.15 + 0.25 * k, 0.3, 0.12, 0.05, kWhite, 0, 2);
  // The fish's box starts at 0.5, well below the water line at 0.3.
  Pen small{p.canvas, cv::Rect(p.at(0.3, 0.5), p.at(0.7, 0.85))};
  fish(small);
}
void snow(const Pen& p) {
  p.rect(0, 0, 1, 1, Scalar(230, 220, 210));
  // Both balls are filled before any rim is drawn. The head overlaps the body between 0.52 and
  // 0.56, so a body rim drawn earlier would be partly painted over.
  p.circle(0.5, 0.72, 0.2, kWhite);
  p.circle(0.5, 0.42, 0.14, kWhite);
  p.circle(0.5, 0.42, 0.14, kGrey, 2);
  p.circle(0.5, 0.72, 0.2, kGrey, 2);
  p.polygon({{0.5, 0.44}, {0.5, 0.4}, {0.62, 0.42}}, kOrange);
}
void pond(const Pen& p) {
  ground(p, kLeaf);
  p.ellipse(0.5, 0.72, 0.4, 0.16, kWater);
  p.ellipse(0.35, 0.7, 0.08, 0.03, kGreen);
}
void tree(const Pen& p) {
  p.rect(0.44, 0.55, 0.56, 0.95, kBrown);
  p.circle(0.5, 0.38, 0.28, kLeaf);
}
void logHome(const Pen& p) {
  ground(p, kSoil);
  // The whole log is drawn into a box with a small border at the sides, over the soil.
  Pen inner{p.canvas, cv::Rect(p.at(0.05, 0.3), p.at(0.95, 0.95))};
  wood(inner);
}
void bird(const Pen& p) {
  p.ellipse(0.48, 0.55, 0.25, 0.16, kBlue);
  p.circle(0.72, 0.4, 0.1, kBlue);
  p.polygon({{0.8, 0.38}, {0.95, 0.42}, {0.8, 0.45}}, kOrange);
  p.circle(0.74, 0.37, 0.02, kWhite);
  p.polygon({{0.25, 0.5}, {0.05, 0.4}, {0.1, 0.6}}, kBlue);
  p.ellipse(0.45, 0.5, 0.14, 0.07, Scalar(160, 80, 30), -20);
  p.line(0.45, 0.7, 0.42, 0.85, kOrange, 0.015);
  p.line(0.55, 0.7, 0.58, 0.85, kOrange, 0.015);
}
void frog(const Pen& p) {
  p.ellipse(0.5, 0.6, 0.3, 0.2, kGreen);
  for (int side : {-1, 1}) {
    // Green bulge, white eye and black pupil are stacked in this order, mirrored by side.
    p.circle(0.5 + side * 0.15, 0.38, 0.08, kGreen);
    p.circle(0.5 + side * 0.15, 0.37, 0.04, kWhite);
    p.circle(0.5 + side * 0.15, 0.37, 0.02, kBlack);
    p.ellipse(0.5 + side * 0.3, 0.8, 0.12, 0.05, kDarkGreen);
  }
  p.ellipse(0.5, 0.62, 0.12, 0.03, kDarkGreen);
}
void lizard(const Pen& p) {
  p.ellipse(0.45, 0.5, 0.22, 0.08, kGreen);
  p.circle(0.72, 0.48, 0.07, kGreen);
  p.polyline({{0.25, 0.5}, {0.12, 0.6}, {0.05, 0.55}}, kGreen, 0.03);
  for (double x : {0.32, 0.55})
    for (int side : {-1, 1}) p.line(x, 0.5, x - 0.04, 0.5 + side * 0.16, kDarkGreen, 0.02);
  p.circle(0.74, 0.46, 0.015, kBlack);
}
void cow(const Pen& p) {
  p.ellipse(0.45, 0.5, 0.28, 0.16, kWhite);
  p.ellipse(0.45, 0.5, 0.28, 0.16, kInk, 0, 2);
  p.ellipse(0.4, 0.46, 0.08, 0.06, kBlack);
  p.ellipse(0.55, 0.55, 0.06, 0.05, kBlack);
  p.ellipse(0.78, 0.42, 0.1, 0.08, kWhite);
  p.ellipse(0.78, 0.42, 0.1, 0.08, kInk, 0, 2);
  p.ellipse(0.84, 0.46, 0.05, 0.04, kPink);
  // The legs start at 0.62, close to the belly's edge, so they meet the body without crossing it.
  for (double x : {0.25, 0.35, 0.55, 0.65}) p.line(x, 0.62, x, 0.85, kInk, 0.025);
  p.line(0.74, 0.34, 0.7, 0.26, kGrey, 0.015);
  p.line(0.82, 0.34, 0.86, 0.26, kGrey, 0.015);
}
void rabbit(const Pen& p) {
  p.ellipse(0.45, 0.62, 0.22, 0.18, kGrey);
  p.circle(0.66, 0.45, 0.11, kGrey);
  p.ellipse(0.62, 0.22, 0.03, 0.13, kGrey, -10);
  p.ellipse(0.72, 0.22, 0.03, 0.13, kGrey, 10);
  p.circle(0.22, 0.62, 0.05, kWhite);
  p.circle(0.7, 0.43, 0.015, kBlack);
}
void sheep(const Pen& p) {
  // A woolly cloud: grey rims first, white wool over them, so only the outer rim shows.
  for (int k = 0; k < 7; ++k) p.circle(0.3 + 0.07 * k, 0.5 + 0.05 * std::sin(k * 2.0), 0.13, kGrey);
  for (int k = 0; k < 7; ++k)
    p.circle(0.3 + 0.07 * k, 0.5 + 0.05 * std::sin(k * 2.0), 0.12, kWhite);
  p.ellipse(0.82, 0.45, 0.08, 0.1, kBlack);
  for (double x : {0.32, 0.42, 0.6, 0.7}) p.line(x, 0.6, x, 0.85, kBlack, 0.025);
}
void kitten(const Pen& p) {
  p.circle(0.5, 0.55, 0.25, kOrange);
  p.polygon({{0.3, 0.42}, {0.32, 0.2}, {0.45, 0.33}}, kOrange);
  p.polygon({{0.7, 0.42}, {0.68, 0.2}, {0.55, 0.33}}, kOrange);
  p.circle(0.42, 0.5, 0.03, kBlack);
  p.circle(0.58, 0.5, 0.03, kBlack);
  p.polygon({{0.47, 0.6}, {0.53, 0.6}, {0.5, 0.64}}, kPink);
  for (int side : {-1, 1}) p.line(0.5 + side * 0.06, 0.63, 0.5 + side * 0.22, 0.6, kInk, 0.006);
}
void caterpillar(const Pen& p) {
  // The sine lifts the middle circles by up to 0.06 and gives the body its arch.
  for (int k = 0; k < 7; ++k)
    p.circle(0.2 + 0.1 * k, 0.55 - 0.06 * std::sin(k * 0.9), 0.07, kGreen);
  p.circle(0.85, 0.45, 0.08, kDarkGreen);
  p.circle(0.87, 0.43, 0.015, kWhite);
}
void grub(const Pen& p) {
  // A thick arc from 40 to 320 degrees makes a curled body open to the right. Its upper end is at
  // x = 0.5 + 0.22 * cos 320, about 0.67, and y about 0.36, which is where the head goes; a
  // changed radius or angle must move the head too.
  cv::ellipse(p.canvas, p.at(0.5, 0.5), {p.size(0.22), p.size(0.22)}, 0, 40, 320,
              Scalar(200, 230, 240), p.size(0.12), cv::LINE_AA);
  p.circle(0.67, 0.36, 0.07, Scalar(60, 120, 190));
}
void nymph(const Pen& p) {
  Pen small{p.canvas, cv::Rect(p.at(0.25, 0.25), p.at(0.75, 0.75))};
  bug(small);
}
void tadpole(const Pen& p) {
  p.circle(0.4, 0.5, 0.13, kBlack);
  p.polyline({{0.5, 0.5}, {0.62, 0.45}, {0.74, 0.55}, {0.86, 0.5}}, kBlack, 0.03);
}
void chick(const Pen& p) {
  p.circle(0.5, 0.6, 0.22, kYellow);
  p.circle(0.5, 0.32, 0.13, kYellow);
  p.polygon({{0.6, 0.32}, {0.7, 0.35}, {0.6, 0.38}}, kOrange);
  p.circle(0.54, 0.29, 0.02, kBlack);
}
void egg(const Pen& p) {
  p.ellipse(0.5, 0.5, 0.2, 0.28, kWhite);
  p.ellipse(0.5, 0.5, 0.2, 0.28, kGrey, 0, 2);
}
void riceGrain(const Pen& p) {
  p.ellipse(0.5, 0.5, 0.2, 0.08, kWhite, -15);
  p.ellipse(0.5, 0.5, 0.2, 0.08, kGrey, -15, 2);
}
void paperclip(const Pen& p) {
  cv::Mat& c = p.canvas;
  const int w = p.size(0.02);
  // The upper and lower half circles have radius 0.1, so their ends meet the straight wires at x
  // 0.4 and 0.6.
  cv::ellipse(c, p.at(0.5, 0.25), {p.size(0.1), p.size(0.1)}, 0, 180, 360, kGrey, w, cv::LINE_AA);
  cv::ellipse(c, p.at(0.5, 0.75), {p.size(0.1), p.size(0.1)}, 0, 0, 180, kGrey, w, cv::LINE_AA);
  p.line(0.4, 0.25, 0.4, 0.75, kGrey, 0.02);
  p.line(0.6, 0.25, 0.6, 0.75, kGrey, 0.02);
  p.line(0.47, 0.35, 0.47, 0.75, kGrey, 0.02);
}
void strawberry(const Pen& p) {
  // A triangle for the tip and a circle for the rounded top merge into one shape because both are
  // the same red.
  p.polygon({{0.25, 0.35}, {0.75, 0.35}, {0.5, 0.9}}, kRed);
  p.circle(0.5, 0.4, 0.25, kRed);
  for (int k = 0; k < 8; ++k)
    p.circle(0.36 + 0.09 * (k % 4), 0.42 + 0.12 * (k / 4), 0.012, kYellow);
  p.ellipse(0.5, 0.18, 0.18, 0.05, kLeaf);
}
void battery(const Pen& p) {
  p.rect(0.3, 0.25, 0.7, 0.85, kBlack);
  p.rect(0.3, 0.25, 0.7, 0.45, kOrange);
  p.rect(0.45, 0.18, 0.55, 0.25, kGrey);
  // Two short crossing lines make the plus sign.
  p.line(0.46, 0.65, 0.54, 0.65, kWhite, 0.015);
  p.line(0.5, 0.61, 0.5, 0.69, kWhite, 0.015);
}
void raisin(const Pen& p) {
  p.ellipse(0.5, 0.5, 0.18, 0.14, kPurple);
  p.line(0.4, 0.45, 0.55, 0.5, Scalar(90, 30, 80), 0.015);
}
void grape(const Pen& p) {
  p.circle(0.5, 0.5, 0.2, kGreen);
  p.line(0.5, 0.3, 0.5, 0.2, kDarkBrown, 0.02);
  p.circle(0.44, 0.44, 0.04, Scalar(150, 230, 150));
}
void watermelon(const Pen& p) {
  p.ellipse(0.5, 0.55, 0.4, 0.3, kDarkGreen);
  // Five stripes run from x 0.24 to 0.76, centred by counting k from -2 to 2.
  for (int k = -2; k <= 2; ++k) p.ellipse(0.5 + 0.13 * k, 0.55, 0.03, 0.28, kGreen);
}
void brick(const Pen& p) {
  p.rect(0.15, 0.35, 0.85, 0.7, Scalar(50, 70, 180));
  p.rect(0.15, 0.35, 0.85, 0.7, kInk, 2);
  for (double x : {0.35, 0.5, 0.65}) p.circle(x, 0.52, 0.04, Scalar(40, 50, 140));
}
void car(const Pen& p) {
  p.rect(0.1, 0.45, 0.9, 0.7, kRed);
  p.polygon({{0.28, 0.45}, {0.36, 0.28}, {0.64, 0.28}, {0.74, 0.45}}, kRed);
  p.rect(0.38, 0.32, 0.62, 0.44, kSky);
  p.circle(0.28, 0.72, 0.08, kBlack);
  p.circle(0.72, 0.72, 0.08, kBlack);
}
// y is the height of the top line; the other two follow at steps of 0.06.
void motionLines(const Pen& p, double y) {
  for (int k = 0; k < 3; ++k) p.line(0.05, y + 0.06 * k, 0.25, y + 0.06 * k, kGrey, 0.012);
}
void fly(const Pen& p) {
  p.rect(0, 0, 1, 1, kSky);
  Pen small{p.canvas, cv::Rect(p.at(0.3, 0.1), p.at(0.9, 0.7))};
  Body b = insect(0.3, 0.35);
  // Two wings make a single pair, as drawWings halves the number.
  b.wings = 2;
  b.wingSize = 0.25;
  drawBody(small, b);
  motionLines(p, 0.3);
}
void jump(const Pen& p) {
  ground(p, kLeaf);
  // The upper half of an ellipse forms the path of the leap, starting and ending at the ground
  // line of 0.72. In a square area it peaks at 0.32, inside the box that holds the bug.
  cv::ellipse(p.canvas, p.at(0.5, 0.72), {p.size(0.35), p.size(0.4)}, 0, 180, 360, kGrey,
              p.size(0.01), cv::LINE_AA);
  Pen small{p.canvas, cv::Rect(p.at(0.35, 0.1), p.at(0.65, 0.45))};
  bug(small);
}
void swim(const Pen& p) {
  p.rect(0, 0.35, 1, 1, kWater);
  for (int k = 0; k < 4; ++k) p.ellipse(0.15 + 0.25 * k, 0.35, 0.12, 0.05, kWhite, 0, 2);
}
void crawl(const Pen& p) {
  ground(p, kSoil);
  Pen small{p.canvas, cv::Rect(p.at(0.3, 0.25), p.at(0.8, 0.75))};
  bug(small);
  for (int k = 0; k < 3; ++k) p.circle(0.1 + 0.07 * k, 0.5, 0.015, kInk);
}
void sting(const Pen& p) {
  p.polygon({{0.4, 0.2}, {0.6, 0.2}, {0.5, 0.85}}, kBlack);
  p.rect(0.35, 0.12, 0.65, 0.22, kYellow);
}
void pincers(const Pen& p) {
  for (int side : {-1, 1}) {
    // The angle takes the sign of the side, so the two claws mirror each other.
    p.ellipse(0.5 + side * 0.2, 0.45, 0.12, 0.22, kBrown, side * 15);
    p.line(0.5 + side * 0.17, 0.22, 0.5 + side * 0.22, 0.45, kSky, 0.025);
  }
}
void wingThing(const Pen& p) {
  p.ellipse(0.5, 0.5, 0.38, 0.2, Scalar(235, 225, 215), -20);
  p.ellipse(0.5, 0.5, 0.38, 0.2, kInk, -20, 2);
  p.line(0.2, 0.62, 0.8, 0.38, kGrey, 0.008);
}
void antennaeThing(const Pen& p) {
  p.circle(0.5, 0.7, 0.15, kBrown);
  for (int side : {-1, 1})
    p.polyline({{0.5 + side * 0.05, 0.58}, {0.5 + side * 0.15, 0.3}, {0.5 + side * 0.32, 0.12}},
               kBlack, 0.02);
}
void ear(const Pen& p) {
  p.ellipse(0.5, 0.5, 0.2, 0.3, kPink);
  p.ellipse(0.52, 0.5, 0.1, 0.18, Scalar(150, 110, 220));
}
void nose(const Pen& p) {
  p.polygon({{0.5, 0.2}, {0.35, 0.7}, {0.65, 0.7}}, kPink);
  p.circle(0.43, 0.68, 0.04, Scalar(120, 80, 170));
  p.circle(0.57, 0.68, 0.04, Scalar(120, 80, 170));
}
void silk(const Pen& p) {
  p.line(0.5, 0.05, 0.5, 0.6, kGrey, 0.008);
  // The thread ends at 0.6 and the spider's box begins at 0.5, so the spider is painted over the
  // thread's end and seems to hang from it.
  Pen small{p.canvas, cv::Rect(p.at(0.3, 0.5), p.at(0.7, 0.95))};
  Body b = creatureBody("Spider");
  drawBody(small, b);
}
void horn(const Pen& p) {
  p.polygon({{0.35, 0.85}, {0.65, 0.85}, {0.55, 0.15}, {0.45, 0.25}}, kBlack);
}
void crown(const Pen& p) {
  p.polygon({{0.2, 0.7}, {0.2, 0.3}, {0.35, 0.5}, {0.5, 0.25}, {0.65, 0.5}, {0.8, 0.3}, {0.8, 0.7}},
            kYellow);
  p.circle(0.5, 0.6, 0.05, kRed);
}
void twig(const Pen& p) {
  p.line(0.1, 0.8, 0.9, 0.25, kBrown, 0.035);
  p.line(0.5, 0.52, 0.6, 0.2, kBrown, 0.02);
  p.ellipse(0.62, 0.17, 0.06, 0.03, kLeaf, -40);
}
void sun(const Pen& p) {
  p.rect(0, 0, 1, 1, kSky);
  p.circle(0.5, 0.5, 0.2, kYellow);
  for (int k = 0; k < 8; ++k)
    p.line(0.5 + 0.27 * std::cos(k * CV_PI / 4), 0.5 + 0.27 * std::sin(k * CV_PI / 4),
           0.5 + 0.38 * std::cos(k * CV_PI / 4), 0.5 + 0.38 * std::sin(k * CV_PI / 4), kYellow,
           0.02);
}
void moon(const Pen& p) {
  p.rect(0, 0, 1, 1, Scalar(80, 30, 20));
  p.circle(0.5, 0.5, 0.22, Scalar(200, 240, 250));
  // A second disc in the night colour cuts the full moon into a crescent, so its colour must stay
  // equal to the background's.
  p.circle(0.6, 0.42, 0.2, Scalar(80, 30, 20));
  for (int k = 0; k < 5; ++k) p.circle(0.15 + 0.17 * k, 0.15 + 0.13 * (k % 2), 0.012, kWhite);
}
void musicNotes(const Pen& p) {
  for (double x : {0.35, 0.65}) {
    p.ellipse(x, 0.7, 0.07, 0.05, kBlack, -20);
    p.line(x + 0.06, 0.68, x + 0.06, 0.25, kBlack, 0.02);
  }
  // The beam ends at x 0.41 and 0.71, exactly where the stems stand, since each stem is 0.06 right
  // of its note.
  p.line(0.41, 0.25, 0.71, 0.2, kBlack, 0.04);
}
void shell(const Pen& p) {  // a snail shell
  // Each smaller ring also moves right by 0.3 of what its radius lost, so the rings crowd on the
  // right and look like a spiral. The brown rim then covers the first ring, which has the same
  // centre and radius.
  for (double r = 0.3; r > 0.04; r -= 0.065) p.circle(0.5 + (0.3 - r) * 0.3, 0.5, r, kOrange, 3);
  p.circle(0.5, 0.5, 0.3, kBrown, 3);
}

using Drawer = std::function<void(const Pen&)>;

// The table is built on the first call and shared afterwards. knowsThing and draw both read it, so
// a new entry here is enough for both. Keys are case-sensitive, and two of them may share a
// painter, as Fish and AFish do.
const std::map<std::string, Drawer>& things() {
  static const std::map<std::string, Drawer> all = {
      {"Leaf", leaf},
      {"Flower", flower},
      {"Bug", bug},
      {"Fruit", fruit},
      {"Sweet", sweet},
      {"Crumbs", crumbs},
      {"Fish", fish},
      {"AFish", fish},
      {"Seeds", seeds},
      {"Bone", bone},
      {"Carrot", carrot},
      {"Wood", wood},
      {"Anthill", anthill},
      {"Web", web},
      {"PaperNest", paperNest},
      {"UnderStone", underStone},
      {"Desert", desert},
      {"Meadow", meadow},
      {"Grass", grass},
      {"Bush", bush},
      {"House", house},
      {"Sea", sea},
      {"Snow", snow},
      {"Pond", pond},
      {"Tree", tree},
      {"Log", logHome},
      {"Bird", bird},
      {"Frog", frog},
      {"Lizard", lizard},
      {"Cow", cow},
      {"Rabbit", rabbit},
      {"Sheep", sheep},
      {"Kitten", kitten},
      {"Caterpillar", caterpillar},
      {"Grub", grub},
      {"Nymph", nymph},
      {"Tadpole", tadpole},
      {"Chick", chick},
      {"Egg", egg},
      {"RiceGrain", riceGrain},
      {"Paperclip", paperclip},
      {"Strawberry", strawberry},
      {"AABattery", battery},
      {"Raisin", raisin},
      {"Grape", grape},
      {"Watermelon", watermelon},
      {"Brick", brick},
      {"Car", car},
      {"Fly", fly},
      {"Jump", jump},
      {"Swim", swim},
      {"Crawl", crawl},
      {"Sting", sting},
      {"Pincers", pincers},
      {"Wings", wingThing},
      {"Antennae", antennaeThing},
      {"Ears", ear},
      {"Nose", nose},
      {"Silk", silk},
      {"Horn", horn},
      {"Crown", crown},
      {"Twig", twig},
      {"Day", sun},
      {"Night", moon},
      {"Song", musicNotes},
      {"SnailShell", shell},
      {"Insect", [](const Pen& p) { drawBody(p, creatureBody("Ant")); }},
      {"Arachnid", [](const Pen& p) { drawBody(p, creatureBody("Spider")); }},
      {"Myriapod", [](const Pen& p) { drawBody(p, creatureBody("Centipede")); }}};
  return all;
}

// YellowBlack maps to the same yellow as Yellow; the black comes from the stripes that draw
// switches on for that name.
const std::map<std::string, Scalar>& colours() {
  static const std::map<std::string, Scalar> all = {
      {"Black", kBlack},   {"Brown", kBrown}, {"Green", kGreen},   {"Orange", kOrange},
      {"Blue", kBlue},     {"Pink", kPink},   {"Red", kRed},       {"White", kWhite},
      {"Purple", kPurple}, {"Grey", kGrey},   {"Yellow", kYellow}, {"YellowBlack", kYellow}};
  return all;
}

// Accepts a whole number with at most a plus sign after it: "30+" gives 30, while "30 legs"
// throws. Text without a leading number already throws inside stoi.
int countOf(const std::string& value) {
  std::size_t used = 0;
  const int n = std::stoi(value, &used);
  if (used != value.size() && value.substr(used) != "+")
    throw std::runtime_error("not a count: " + value);
  return n;
}

// A length as a bar on a ruler: the bar's length grows with the length's order of magnitude.
void drawLength(const Pen& p, const std::string& value) {
  std::size_t used = 0;
  // stod stops at the first character that is not part of the number, and the rest must be exactly
  // mm, cm or m. "2.5cm" gives 25 mm; "5 cm" throws because the space stays in the unit.
  const double amount = std::stod(value, &used);
  const std::string unit = value.substr(used);
  const std::map<std::string, double> millimetres = {{"mm", 1}, {"cm", 10}, {"m", 1000}};
  auto found = millimetres.find(unit);
  if (found == millimetres.end()) throw std::runtime_error("no unit in the length " + value);
  const double mm = amount * found->second;
  // Each tenfold length adds 0.17 to the share: 25 mm gives 0.12 + 0.17 * 1.398, about 0.36, and 2
  // m about 0.68. Lengths under 1 mm count as 1 mm, which keeps the logarithm from going negative,
  // and the upper limit holds the bar on the ruler.
  const double share = std::clamp(0.12 + 0.17 * std::log10(std::max(mm, 1.0)), 0.1, 0.95);
  p.rect(0.03, 0.55, 0.97, 0.75, Scalar(120, 210, 240));
  // The 21 ticks run from 0.05 to 0.95, each fifth one longer. The bar starts at 0.05 and scales
  // by the same 0.9, so both share one span.
  for (int k = 0; k <= 20; ++k)
    p.line(0.05 + 0.045 * k, 0.55, 0.05 + 0.045 * k, k % 5 ? 0.62 : 0.68, kInk, 0.006);
  p.rect(0.05, 0.3, 0.05 + share * 0.9, 0.45, kRed);
}

// Every lifespan gets this same picture, as the value is not passed in.
void drawTime(const Pen& p) {  // an hourglass
  p.polygon({{0.3, 0.15}, {0.7, 0.15}, {0.5, 0.5}}, Scalar(200, 230, 240));
  p.polygon({{0.3, 0.85}, {0.7, 0.85}, {0.5, 0.5}}, Scalar(200, 230, 240));
  p.polygon({{0.36, 0.85}, {0.64, 0.85}, {0.5, 0.62}}, kSand);
  p.polygon({{0.42, 0.3}, {0.58, 0.3}, {0.5, 0.45}}, kSand);
  p.rect(0.25, 0.1, 0.75, 0.15, kBrown);
  p.rect(0.25, 0.85, 0.75, 0.9, kBrown);
}

}  // namespace

// Answers for the kind "thing" alone; creature and colour names are not checked here.
bool knowsThing(const std::string& key) {
  return things().count(key) > 0;
}

// Chooses the painter by kind and reads value according to it: a name, a count or a length. A
// value that cannot be drawn throws, and for creatures, counts, colours and things that happens
// before the first stroke.
void draw(cv::Mat& canvas, const cv::Rect& area, const Subject& s) {
  Pen pen{canvas, area};
  if (s.kind == "creature") {
    drawBody(pen, creatureBody(s.value));
  } else if (s.kind == "legs" || s.kind == "wings" || s.kind == "antennae" ||
             s.kind == "bodyParts") {
    drawBody(pen, countingBody(s.kind, countOf(s.value)));
  } else if (s.kind == "eyes") {
    drawEyes(pen, countOf(s.value));
  } else if (s.kind == "count") {
    drawDots(pen, countOf(s.value));
  } else if (s.kind == "colour") {
    auto colour = colours().find(s.value);
    if (colour == colours().end()) throw std::runtime_error("no colour " + s.value);
    // The shape comes from the creature field and the value supplies the colour, so both must be
    // known.
    Body body = creatureBody(s.creature);
    body.colour = colour->second;
    // Stripes are set for each colour, not just switched on, so a hornet shown in plain green
    // loses its own. Wings take the body's colour and lose their spots, leaving one colour to
    // recognise.
    body.stripes = s.value == "YellowBlack";
    body.wingColour = colour->second;
    body.wingSpots = false;
    drawBody(pen, body);
  } else if (s.kind == "size") {
    drawLength(pen, s.value);
  } else if (s.kind == "lifespan") {
    drawTime(pen);
  } else if (s.kind == "thing") {
    auto thing = things().find(s.value);
    if (thing == things().end()) throw std::runtime_error("no drawing of the thing " + s.value);
    thing->second(pen);
  } else {
    throw std::runtime_error("no drawing of the kind " + s.kind);
  }
}

}  // namespace arbook::quiz
