/*
 * Measures, draws and wraps text with one loaded font, and builds bordered cards from those steps.
 * drawCard wraps the text at a trial height, measures the result and tries again smaller until it
 * fits, then draws each line centred. Measuring and drawing must use the same height, or the
 * centring is off.
 */
#include "Typeface.h"

#include <opencv2/imgproc.hpp>
#include <stdexcept>

namespace arbook::pictures {

Typeface::Typeface(const std::string& file) : face_(cv::freetype::createFreeType2()) {
  face_->loadFontData(file, 0);
}

cv::Size Typeface::measure(const std::string& text, int height, int* baseline) const {
  int below = 0;
  // A thickness of -1 asks for filled glyphs, and putText below uses the same value.
  cv::Size size = face_->getTextSize(text, height, -1, &below);
  if (baseline) *baseline = below;
  return size;
}

void Typeface::draw(cv::Mat& image, const std::string& text, cv::Point topLeft, int height,
                    cv::Scalar colour) const {
  int below = 0;
  cv::Size size = measure(text, height, &below);
  // The point given to putText is the bottom of the text, so the height is added to the caller's
  // top-left corner.
  face_->putText(image, text, {topLeft.x, topLeft.y + size.height}, height, colour, -1, cv::LINE_AA,
                 true);
}

std::vector<std::string> Typeface::wrap(const std::string& text, int height, int width) const {
  std::vector<std::string> lines;
  std::string line;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t space = text.find(' ', start);
    std::string word = text.substr(start, space == std::string::npos ? space : space - start);
    std::string candidate = line.empty() ? word : line + " " + word;
    // A line is closed when the next word would overflow it. The empty check lets a word wider
    // than the limit stand alone uncut, which is why drawCard measures the widths again.
    if (!line.empty() && measure(candidate, height).width > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = candidate;
    }
    if (space == std::string::npos) break;
    start = space + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

cv::Mat drawCard(const Typeface& face, const std::string& text, int width, int height,
                 const CardStyle& style) {
  // The face draws on three-channel pictures only; the card gets its alpha at the end.
  cv::Mat card(height, width, CV_8UC3, style.background);
  // A 512 x 96 card gets a margin of 96 / 16 = 6.
  const int margin = std::max(2, std::min(width, height) / 16);
  cv::rectangle(card, {margin / 2, margin / 2}, {width - 1 - margin / 2, height - 1 - margin / 2},
                style.border, std::max(1, margin / 3), cv::LINE_AA);
  // Shrinks the text until the wrapped lines fit inside the margins.
  for (int textHeight = style.textHeight; textHeight >= 8; textHeight -= 2) {
    std::vector<std::string> lines = face.wrap(text, textHeight, width - 2 * margin);
    const int lineStep = textHeight * 5 / 4;
    const int total = lineStep * static_cast<int>(lines.size());
    bool fits = total <= height - 2 * margin;
    for (const std::string& l : lines)
      fits = fits && face.measure(l, textHeight).width <= width - 2 * margin;
    // Height 8 is the last try: the text is drawn there even if it overflows.
    if (!fits && textHeight > 8) continue;
    int y = (height - total) / 2;
    for (const std::string& l : lines) {
      cv::Size size = face.measure(l, textHeight);
      face.draw(card, l, {(width - size.width) / 2, y}, textHeight, style.ink);
      y += lineStep;
    }
    break;
  }
  cv::Mat withAlpha;
  cv::cvtColor(card, withAlpha, cv::COLOR_BGR2BGRA);
  return withAlpha;
}

}  // namespace arbook::pictures
