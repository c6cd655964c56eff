#pragma once
// Drawing with plain shapes in a unit square mapped onto a picture's area, shared by the content
// tools that draw pictures (quiz pictures, the explore atlas).
#include <algorithm>
#include <cmath>
#include <vector>

#include <opencv2/imgproc.hpp>

namespace arbook::quiz {

using cv::Scalar;

// Maps the unit square onto a drawing area: x and y from 0 to 1, sizes as a share of the width.
struct Pen {
  cv::Mat& canvas;
  cv::Rect area;

  cv::Point at(double x, double y) const {
    return {area.x + static_cast<int>(std::lround(x * area.width)),
            area.y + static_cast<int>(std::lround(y * area.height))};
  }
  int size(double s) const { return std::max(1, static_cast<int>(std::lround(s * area.width))); }

  void ellipse(double x, double y, double rx, double ry, Scalar colour, double angle = 0,
               int thickness = cv::FILLED) const {
    cv::ellipse(canvas, at(x, y), {size(rx), std::max(1, int(std::lround(ry * area.height)))},
                angle, 0, 360, colour, thickness, cv::LINE_AA);
  }
  void circle(double x, double y, double r, Scalar colour, int thickness = cv::FILLED) const {
    cv::circle(canvas, at(x, y), size(r), colour, thickness, cv::LINE_AA);
  }
  void line(double x0, double y0, double x1, double y1, Scalar colour, double width) const {
    cv::line(canvas, at(x0, y0), at(x1, y1), colour, size(width), cv::LINE_AA);
  }
  void polyline(const std::vector<cv::Point2d>& points, Scalar colour, double width) const {
    for (std::size_t i = 1; i < points.size(); ++i)
      line(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, colour, width);
  }
  void polygon(const std::vector<cv::Point2d>& points, Scalar colour) const {
    std::vector<cv::Point> pixels;
    for (const cv::Point2d& p : points) pixels.push_back(at(p.x, p.y));
    cv::fillPoly(canvas, std::vector<std::vector<cv::Point>>{pixels}, colour, cv::LINE_AA);
  }
  void rect(double x0, double y0, double x1, double y1, Scalar colour,
            int thickness = cv::FILLED) const {
    cv::rectangle(canvas, at(x0, y0), at(x1, y1), colour, thickness, cv::LINE_AA);
  }
};

}  // namespace arbook::quiz
