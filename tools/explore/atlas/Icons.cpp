/*
 * Paints the explore view's icons from flat shapes into a given area of an OpenCV image. drawIcon
 * looks the name up in a table of drawing functions and hands the one it finds a Pen bound to the
 * canvas and area. The functions give positions and sizes as shares of that area, from 0 at the
 * left and top to 1 at the right and bottom, so one drawing serves icons of different sizes. Later
 * shapes cover earlier ones, which makes the order of calls part of each picture: rims and shadows
 * first, details last.
 */
#include "Icons.h"

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

#include "../../quiz/Pen.h"

namespace arbook::explore_atlas {
namespace {

using cv::Scalar;
using quiz::Pen;
using Points = std::vector<cv::Point2d>;

constexpr double kPi = 3.14159265358979;

// Colours (BGR).
const Scalar kInk(45, 40, 40), kWhite(255, 255, 255), kCream(225, 245, 250), kGold(40, 190, 240),
    kRed(60, 50, 220), kDarkRed(40, 30, 150), kGreen(70, 170, 80), kDarkGreen(40, 110, 50),
    kSea(200, 140, 50), kDeepSea(150, 90, 30), kSand(120, 200, 235), kBrown(50, 90, 140),
    kGrey(160, 160, 160), kTeal(150, 140, 30), kSky(240, 215, 170), kPink(180, 160, 245);

// Corners evenly spaced on a circle, the first at angle turn. As y grows downwards, angles run
// clockwise on screen. Six corners with a turn of kPi / 6 lie at 30, 90, 150 degrees and so on, so
// the hexagon stands on a point.
Points regular(double cx, double cy, double r, int n, double turn = 0) {
  Points p;
  for (int k = 0; k < n; ++k) {
    const double a = turn + 2 * kPi * k / n;
    p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return p;
}

// Two round lobes over a triangle that points down. With s = 1 the lobes are centred at x 0.31 and
// 0.69, and the triangle runs from 0.12 to 0.88 with its tip at y 0.88. The lobes stay centred at
// y 0.4 for every s, so a smaller heart drawn on top leaves a rim of the larger one.
void heartShape(const Pen& p, Scalar colour, double s = 1.0) {
  const double r = 0.2 * s;
  p.circle(0.5 - r * 0.95, 0.4, r, colour);
  p.circle(0.5 + r * 0.95, 0.4, r, colour);
  p.polygon({{0.5 - r * 1.9, 0.45}, {0.5 + r * 1.9, 0.45}, {0.5, 0.4 + r * 2.4}}, colour);
}

// ---- buttons, bars and panels ----

void roundButton(const Pen& p) {
  // The dark disc lies 0.02 lower than the white one, so only a thin crescent of it stays visible
  // below, as a shadow.
  p.circle(0.5, 0.52, 0.46, Scalar(30, 30, 30));
  p.circle(0.5, 0.5, 0.46, kWhite);
  p.circle(0.5, 0.5, 0.4, Scalar(170, 120, 40));
  p.ellipse(0.5, 0.32, 0.26, 0.12, Scalar(220, 180, 110));
}

void hexButton(const Pen& p) {
  // Both hexagons need the same turn, or the white rim would not be even.
  p.polygon(regular(0.5, 0.5, 0.47, 6, kPi / 6), kWhite);
  p.polygon(regular(0.5, 0.5, 0.41, 6, kPi / 6), Scalar(60, 140, 230));
}

void panel(const Pen& p) {
  p.rect(0.02, 0.02, 0.98, 0.98, kWhite);
  p.rect(0.05, 0.06, 0.95, 0.94, kCream);
}

void bar(const Pen& p, Scalar colour) {
  p.rect(0, 0, 1, 1, colour);
  p.rect(0, 0.85, 1, 1, kWhite);
}

void background(const Pen& p) {
  // A soft sky over a meadow: the explore view's backdrop.
  for (int k = 0; k < 20; ++k) {
    const double y = k / 20.0;
    // Each band is 0.06 high but the next starts 0.05 further down, so the overlap hides gaps from
    // rounding to pixels. The colour goes from (235, 220, 190) to (178, 182, 114) in the last
    // band.
    p.rect(0, y, 1, y + 0.06, Scalar(235 - k * 3, 220 - k * 2, 190 - k * 4));
  }
  // The hills are ellipses centred on or below the lower edge, so only their upper parts rise into
  // the picture, to y 0.75 and 0.77.
  p.ellipse(0.3, 1.0, 0.6, 0.25, Scalar(120, 190, 130));
  p.ellipse(0.8, 1.05, 0.5, 0.28, Scalar(100, 175, 110));
}

void ring(const Pen& p, Scalar colour, double width) {
  // At least two pixels thick, so the ring stays visible on a small icon.
  p.circle(0.5, 0.5, 0.44, colour, std::max(2, p.size(width)));
}

void glow(const Pen& p) {
  // Goes from the largest disc to the smallest; the other way round, the last one would hide all
  // the others. Blue falls from 250 outside to 205 inside, so the centre is the yellowest.
  for (int k = 10; k >= 1; --k) p.circle(0.5, 0.5, 0.05 * k, Scalar(200 + 5 * k, 240, 255));
}

void halo(const Pen& p) {
  p.circle(0.5, 0.5, 0.45, kGold, p.size(0.06));
  p.circle(0.5, 0.5, 0.3, kGold, p.size(0.04));
  p.circle(0.5, 0.5, 0.1, kRed);
}

void marker(const Pen& p) {  // a hot spot: a white ring with a red dot and a plus
  p.circle(0.5, 0.5, 0.42, kWhite);
  p.circle(0.5, 0.5, 0.34, kRed);
  p.rect(0.44, 0.28, 0.56, 0.72, kWhite);
  p.rect(0.28, 0.44, 0.72, 0.56, kWhite);
}

void pointer(const Pen& p) {  // a map pin
  p.polygon({{0.3, 0.42}, {0.7, 0.42}, {0.5, 0.95}}, kRed);
  // The disc is slightly wider than the triangle's top edge at y 0.42, so it swallows both upper
  // corners and the pin has a smooth outline.
  p.circle(0.5, 0.38, 0.22, kRed);
  p.circle(0.5, 0.38, 0.09, kWhite);
}

void switchIcon(const Pen& p) {  // an on/off slider with a creature's eye on the knob
  p.ellipse(0.5, 0.5, 0.46, 0.4, kWhite);
  p.ellipse(0.5, 0.5, 0.42, 0.32, Scalar(80, 160, 60));
  // The knob is round on the 128 x 48 sprite: its radii are shares of width and height.
  p.ellipse(0.27, 0.5, 0.16, 0.42, kWhite);
  // Checked on 128 x 48: 0.08 of the width and 0.21 of the height both give about 10 pixels. If
  // the sprite's proportions change, these pairs of radii must change with them.
  p.ellipse(0.27, 0.5, 0.08, 0.21, kInk);
  p.ellipse(0.25, 0.42, 0.025, 0.07, kWhite);
}

void frame(const Pen& p) {  // the AR view's frame: four corner brackets
  for (double x : {0.04, 0.96})
    for (double y : {0.06, 0.94}) {
      // The arms point inwards from each corner: at (0.96, 0.06) they run 0.15 to the left and
      // 0.25 down.
      const double dx = x < 0.5 ? 0.15 : -0.15, dy = y < 0.5 ? 0.25 : -0.25;
      p.line(x, y, x + dx, y, kWhite, 0.02);
      p.line(x, y, x, y + dy, kWhite, 0.02);
    }
}

void dragHint(const Pen& p) {  // a finger between two arrows: drag to turn
  p.polygon({{0.05, 0.5}, {0.2, 0.3}, {0.2, 0.7}}, kWhite);
  p.polygon({{0.95, 0.5}, {0.8, 0.3}, {0.8, 0.7}}, kWhite);
  // The shaft joins the bases of the two arrowheads and is drawn before the finger, which covers
  // its middle.
  p.line(0.2, 0.5, 0.8, 0.5, kWhite, 0.03);
  p.ellipse(0.5, 0.62, 0.08, 0.28, kPink);
  p.ellipse(0.5, 0.36, 0.055, 0.12, kWhite);
}

void dial(const Pen& p) {  // a kitchen scale's dial: a ring with ticks
  p.circle(0.5, 0.5, 0.46, kWhite);
  p.circle(0.5, 0.5, 0.4, Scalar(60, 160, 240));
  for (int k = 0; k < 12; ++k) {
    // Ticks stand 30 degrees apart, starting at three o'clock. They reach from radius 0.32 to 0.38
    // and so end just inside the coloured disc of 0.4.
    const double a = 2 * kPi * k / 12;
    p.line(0.5 + 0.32 * std::cos(a), 0.5 + 0.32 * std::sin(a), 0.5 + 0.38 * std::cos(a),
           0.5 + 0.38 * std::sin(a), kWhite, 0.02);
  }
}

// ---- symbols ----

void eye(const Pen& p) {
  p.ellipse(0.5, 0.5, 0.44, 0.26, kWhite);
  // The iris radius of 0.2 is smaller than the eye's half height of 0.26, so white shows all round
  // it.
  p.circle(0.5, 0.5, 0.2, Scalar(150, 110, 40));
  p.circle(0.5, 0.5, 0.1, kInk);
  p.circle(0.44, 0.44, 0.04, kWhite);
}

void hotSpots(const Pen& p) {  // three pins with rings on a body outline
  // The trailing thickness makes this an outline; the pins are painted afterwards so that it does
  // not run across them.
  p.ellipse(0.5, 0.55, 0.18, 0.38, Scalar(200, 200, 200), 0, p.size(0.04));
  for (auto [x, y] : {std::pair{0.3, 0.3}, {0.7, 0.45}, {0.35, 0.75}}) {
    p.circle(x, y, 0.12, kWhite);
    p.circle(x, y, 0.08, kRed);
  }
}

void magnifier(const Pen& p) {
  // The handle starts inside the lens radius and is drawn first, so the lens hides its inner end.
  p.line(0.62, 0.62, 0.9, 0.9, kBrown, 0.12);
  p.circle(0.42, 0.42, 0.3, kWhite);
  p.circle(0.42, 0.42, 0.23, Scalar(250, 230, 200));
  p.circle(0.42, 0.42, 0.3, kInk, p.size(0.05));
  p.line(0.34, 0.42, 0.5, 0.42, kInk, 0.04);
  p.line(0.42, 0.34, 0.42, 0.5, kInk, 0.04);
}

void globe(const Pen& p) {
  p.circle(0.5, 0.5, 0.44, kSea);
  // Land masses, then the meridians and parallels.
  p.polygon({{0.25, 0.28}, {0.42, 0.2}, {0.48, 0.35}, {0.38, 0.5}, {0.3, 0.62}, {0.2, 0.45}},
            kGreen);
  p.polygon({{0.55, 0.25}, {0.75, 0.3}, {0.8, 0.45}, {0.66, 0.5}, {0.6, 0.4}}, kGreen);
  p.polygon({{0.55, 0.58}, {0.7, 0.6}, {0.66, 0.82}, {0.56, 0.78}}, kGreen);
  p.ellipse(0.5, 0.5, 0.2, 0.44, kWhite, 0, p.size(0.015));
  p.line(0.06, 0.5, 0.94, 0.5, kWhite, 0.015);
  // The rim comes last, covering the edge of the sea and the ends of the equator line, which reach
  // exactly to radius 0.44.
  p.circle(0.5, 0.5, 0.44, kDeepSea, p.size(0.03));
}

void question(const Pen& p) {
  p.circle(0.5, 0.5, 0.44, kGold);
  // Calls OpenCV directly to draw only part of an ellipse. From 180 to 405 degrees the arc starts
  // at the left, passes over the top and stops at the lower right, where the short stem takes
  // over.
  cv::ellipse(p.canvas, p.at(0.5, 0.38), {p.size(0.15), p.size(0.15)}, 0, 180, 405, kInk,
              p.size(0.08), cv::LINE_AA);
  p.line(0.56, 0.5, 0.5, 0.6, kInk, 0.08);
  p.circle(0.5, 0.76, 0.05, kInk);
}

void hourglass(const Pen& p) {
  p.polygon({{0.25, 0.12}, {0.75, 0.12}, {0.52, 0.5}, {0.48, 0.5}}, Scalar(235, 225, 210));
  p.polygon({{0.25, 0.88}, {0.75, 0.88}, {0.52, 0.5}, {0.48, 0.5}}, Scalar(235, 225, 210));
  p.polygon({{0.33, 0.88}, {0.67, 0.88}, {0.5, 0.64}}, kSand);
  p.polygon({{0.38, 0.28}, {0.62, 0.28}, {0.5, 0.46}}, kSand);
  // The caps are drawn last to cover the outer edges of the glass, at y 0.12 and 0.88.
  p.rect(0.2, 0.06, 0.8, 0.13, kBrown);
  p.rect(0.2, 0.87, 0.8, 0.94, kBrown);
}

void ruler(const Pen& p) {
  p.rect(0.02, 0.25, 0.98, 0.75, kGold);
  for (int k = 0; k <= 20; ++k) {
    const double x = 0.05 + 0.045 * k;
    // Every fifth tick is longer. The 21 ticks run from x 0.05 to 0.95, and k = 0, 5, 10, 15 and
    // 20 reach down to 0.55 instead of 0.4.
    p.line(x, 0.25, x, k % 5 ? 0.4 : 0.55, kInk, 0.008);
  }
}

void scale(const Pen& p) {  // balance scales
  p.line(0.5, 0.2, 0.5, 0.85, kBrown, 0.05);
  p.rect(0.3, 0.82, 0.7, 0.9, kBrown);
  p.line(0.12, 0.3, 0.88, 0.3, kBrown, 0.04);
  for (double x : {0.2, 0.8}) {
    // Two strings spread by 0.1 to each side from the beam to the pan, whose half width of 0.14
    // reaches beyond both ends.
    p.line(x, 0.3, x - 0.1, 0.55, kInk, 0.015);
    p.line(x, 0.3, x + 0.1, 0.55, kInk, 0.015);
    p.ellipse(x, 0.56, 0.14, 0.05, kGold);
  }
  p.circle(0.5, 0.2, 0.05, kGold);
}

// side is 1 for right and -1 for left and mirrors the triangle about the middle: the tip lies at x
// 0.7 or 0.3, the base at 0.38 or 0.62.
void arrow(const Pen& p, int side) {
  p.circle(0.5, 0.5, 0.44, kWhite);
  p.polygon({{0.5 + 0.2 * side, 0.5}, {0.5 - 0.12 * side, 0.25}, {0.5 - 0.12 * side, 0.75}},
            Scalar(170, 120, 40));
}

void worldMap(const Pen& p) {
  p.rect(0, 0, 1, 1, kSea);
  const Scalar land = kGreen;
  p.polygon({{0.08, 0.2}, {0.3, 0.15}, {0.32, 0.35}, {0.22, 0.5}, {0.15, 0.45}},
            land);                                                           // N. America
  p.polygon({{0.24, 0.55}, {0.33, 0.58}, {0.3, 0.9}, {0.25, 0.8}}, land);    // S. America
  p.polygon({{0.45, 0.18}, {0.6, 0.15}, {0.58, 0.35}, {0.47, 0.35}}, land);  // Europe
  p.polygon({{0.46, 0.4}, {0.6, 0.42}, {0.58, 0.8}, {0.5, 0.75}}, land);     // Africa
  p.polygon({{0.6, 0.15}, {0.9, 0.18}, {0.88, 0.45}, {0.7, 0.5}, {0.62, 0.35}}, land);  // Asia
  p.polygon({{0.78, 0.65}, {0.92, 0.66}, {0.9, 0.82}, {0.78, 0.8}}, land);              // Australia
  p.rect(0, 0.93, 1, 1, kWhite);
}

// ---- habitats and foods the quiz pictures leave out ----

void mountain(const Pen& p) {
  p.rect(0, 0, 1, 1, kSky);
  p.polygon({{0.0, 0.9}, {0.35, 0.25}, {0.7, 0.9}}, kGrey);
  p.polygon({{0.35, 0.9}, {0.68, 0.35}, {1.0, 0.9}}, Scalar(130, 130, 130));
  // The lower corners of each snow cap lie on the slopes of its mountain: at y 0.4 the left slope
  // is at about x 0.27. Moving a peak means recomputing its cap.
  p.polygon({{0.35, 0.25}, {0.27, 0.4}, {0.43, 0.4}}, kWhite);
  p.polygon({{0.68, 0.35}, {0.61, 0.47}, {0.75, 0.47}}, kWhite);
  // Starts at 0.88, just above the mountains' feet at 0.9, so no sky shows between them and the
  // grass.
  p.rect(0, 0.88, 1, 1, kGreen);
}

void rainforest(const Pen& p) {
  p.rect(0, 0, 1, 1, Scalar(120, 170, 110));
  for (int k = 0; k < 4; ++k) {
    const double x = 0.12 + 0.25 * k;
    p.rect(x - 0.03, 0.5, x + 0.03, 1.0, kBrown);
    // Odd trees are darker and 0.06 lower. The crowns are wider than the spacing of 0.25, so each
    // overlaps the one before and they close into a canopy.
    p.ellipse(x, 0.38 + 0.06 * (k % 2), 0.17, 0.22, k % 2 ? kDarkGreen : kGreen);
  }
  p.ellipse(0.5, 0.95, 0.6, 0.12, kDarkGreen);
}

void coastline(const Pen& p) {
  p.rect(0, 0, 1, 0.45, kSky);
  p.rect(0, 0.45, 1, 1, kSea);
  p.polygon({{0, 1}, {0, 0.55}, {0.35, 0.6}, {0.6, 1}}, kSand);
  p.circle(0.8, 0.2, 0.1, kGold);
}

void bat(const Pen& p) {
  // One closed outline for both wings, mirrored about x 0.5: 0.05 answers 0.95 and 0.3 answers
  // 0.7. A point moved on one side needs its partner moved as well.
  p.polygon({{0.5, 0.4},
             {0.05, 0.3},
             {0.15, 0.45},
             {0.1, 0.6},
             {0.3, 0.55},
             {0.5, 0.65},
             {0.7, 0.55},
             {0.9, 0.6},
             {0.85, 0.45},
             {0.95, 0.3}},
            kInk);
  p.circle(0.5, 0.42, 0.09, kInk);
  p.polygon({{0.43, 0.36}, {0.46, 0.26}, {0.49, 0.36}}, kInk);
  p.polygon({{0.51, 0.36}, {0.54, 0.26}, {0.57, 0.36}}, kInk);
}

void honey(const Pen& p) {  // a honey pot with a drip
  p.ellipse(0.5, 0.62, 0.34, 0.3, kGold);
  p.rect(0.28, 0.25, 0.72, 0.36, kBrown);
  p.polygon({{0.4, 0.36}, {0.46, 0.36}, {0.44, 0.5}}, Scalar(20, 160, 230));
  // The pot's ellipse again, this time only as an outline in the lid's brown.
  p.ellipse(0.5, 0.62, 0.34, 0.3, kBrown, 0, p.size(0.02));
}

void mouse(const Pen& p) {
  p.line(0.2, 0.7, 0.05, 0.55, kGrey, 0.02);
  p.ellipse(0.48, 0.62, 0.3, 0.2, kGrey);
  p.circle(0.72, 0.5, 0.13, kGrey);
  p.circle(0.68, 0.36, 0.08, kPink);
  p.circle(0.78, 0.48, 0.025, kInk);
  p.circle(0.85, 0.55, 0.025, kInk);
}

void snake(const Pen& p) {
  Points body;
  // Samples a sine wave at 21 points from x 0.1 to 0.9, a little under two full waves.
  for (int k = 0; k <= 20; ++k) body.push_back({0.1 + 0.04 * k, 0.55 + 0.15 * std::sin(k * 0.6)});
  p.polyline(body, kGreen, 0.09);
  // The head sits on the last body point, where k = 20 gives 20 * 0.6 = 12. Changing the wave or
  // the number of points above means changing this value too.
  p.circle(0.9, 0.55 + 0.15 * std::sin(12.0), 0.07, kDarkGreen);
}

void wildPig(const Pen& p) {
  p.ellipse(0.45, 0.55, 0.32, 0.22, kBrown);
  p.ellipse(0.8, 0.52, 0.12, 0.1, kBrown);
  p.ellipse(0.9, 0.55, 0.05, 0.05, kPink);
  // The legs begin at y 0.7, inside the body, so no gap opens under its curved belly.
  for (double x : {0.25, 0.6}) p.rect(x, 0.7, x + 0.06, 0.88, kBrown);
}

void squid(const Pen& p) {
  p.polygon({{0.5, 0.08}, {0.7, 0.45}, {0.3, 0.45}}, kPink);
  p.ellipse(0.5, 0.48, 0.2, 0.1, kPink);
  // The tentacles fan out: their tops are 0.064 apart, their ends 0.08.
  for (int k = 0; k < 6; ++k) p.line(0.34 + 0.064 * k, 0.5, 0.3 + 0.08 * k, 0.9, kPink, 0.03);
  p.circle(0.44, 0.45, 0.03, kInk);
  p.circle(0.56, 0.45, 0.03, kInk);
}

using Drawer = std::function<void(const Pen&)>;

// Built on the first call and shared by later ones. The keys are the names callers pass in, so
// renaming one breaks its callers. Lambdas supply the extra arguments where one function serves
// several icons. Heart lays a dark red heart of scale 0.8 on a white one of scale 1; HeartFill
// uses the same 0.8, so placed over it, it covers just the dark part.
const std::map<std::string, Drawer>& icons() {
  static const std::map<std::string, Drawer> all = {
      {"RoundButton", roundButton},
      {"HexButton", hexButton},
      {"Heart", [](const Pen& p) { heartShape(p, kWhite), heartShape(p, kDarkRed, 0.8); }},
      {"HeartFill", [](const Pen& p) { heartShape(p, kRed, 0.8); }},
      {"Dial", dial},
      {"Panel", panel},
      {"Marker", marker},
      {"Circle", [](const Pen& p) { ring(p, kGold, 0.07); }},
      {"Ring", [](const Pen& p) { ring(p, kWhite, 0.05); }},
      {"Pointer", pointer},
      {"Halo", halo},
      {"Glow", glow},
      {"WorldMapFlat", worldMap},
      {"Switch", switchIcon},
      {"ARContainer", frame},
      {"Background", background},
      {"TopBar", [](const Pen& p) { bar(p, Scalar(70, 130, 50)); }},
      {"BottomBar", [](const Pen& p) { bar(p, Scalar(60, 110, 40)); }},
      {"DragHint", dragHint},
      {"Eye", eye},
      {"HotSpots", hotSpots},
      {"Magnifier", magnifier},
      {"Globe", globe},
      {"Question", question},
      {"Hourglass", hourglass},
      {"Ruler", ruler},
      {"Scale", scale},
      {"ArrowLeft", [](const Pen& p) { arrow(p, -1); }},
      {"ArrowRight", [](const Pen& p) { arrow(p, 1); }},
      {"Mountain", mountain},
      {"Rainforest", rainforest},
      {"Coastline", coastline},
      {"Bat", bat},
      {"Honey", honey},
      {"Mouse", mouse},
      {"Snake", snake},
      {"WildPig", wildPig},
      {"Squid", squid},
  };
  return all;
}

}  // namespace

// Lets a caller test a name beforehand, since drawIcon throws on an unknown one.
bool knowsIcon(const std::string& name) {
  return icons().count(name) > 0;
}

// The lookup comes first, so an unknown name throws std::runtime_error before the canvas is
// touched. Names must match exactly, including case.
void drawIcon(cv::Mat& canvas, const cv::Rect& area, const std::string& name) {
  auto found = icons().find(name);
  if (found == icons().end()) throw std::runtime_error("no icon " + name);
  found->second(Pen{canvas, area});
}

}  // namespace arbook::explore_atlas
