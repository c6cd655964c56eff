// Draws the book's marker pages: one printable page per creature marker, dense with corners and
// edges at every scale so that a camera finds many stable features, and different for every name.
#pragma once

#include <string>
#include <vector>

#include <opencv2/core.hpp>

namespace arbook::markers {

// Page size in pixels: about a book page's proportions, modest enough to commit.
inline constexpr int kPageWidth = 800;
inline constexpr int kPageHeight = 1100;
// Printed width of a page in the PDF (A4 with margins), which fixes the scale of a tracked pose.
inline constexpr double kPrintedWidthMetres = 0.19;

// The marker names; each is also the name of the scene it opens.
std::vector<std::string> markerNames();

// Draws the page of one marker. The same name always gives the same picture.
cv::Mat drawMarkerPage(const std::string& name);

}  // namespace arbook::markers
