#pragma once
// A TrueType face that draws UTF-8 text onto pictures, and the cards the tool makes with it: a
// coloured rectangle with a border and centred, wrapped text.
#include <string>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/freetype.hpp>

namespace arbook::pictures {

class Typeface {
 public:
  explicit Typeface(const std::string& file);
  // Width and height of one line at a pixel height, and the distance below the baseline.
  cv::Size measure(const std::string& text, int height, int* baseline = nullptr) const;
  // Draws one line with its top-left corner at `topLeft`.
  void draw(cv::Mat& image, const std::string& text, cv::Point topLeft, int height,
            cv::Scalar colour) const;
  // Splits text at spaces into lines no wider than `width` at that height.
  std::vector<std::string> wrap(const std::string& text, int height, int width) const;

 private:
  cv::Ptr<cv::freetype::FreeType2> face_;
};

struct CardStyle {
  cv::Scalar background{90, 140, 40};  // BGR
  cv::Scalar border{255, 255, 255};
  cv::Scalar ink{255, 255, 255};
  int textHeight = 28;
};

// A width x height card (BGRA, opaque) with the text centred on it, wrapped to several lines
// and made smaller when it is long.
cv::Mat drawCard(const Typeface& face, const std::string& text, int width, int height,
                 const CardStyle& style = {});

}  // namespace arbook::pictures
