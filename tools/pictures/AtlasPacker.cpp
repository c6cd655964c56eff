/*
 * Lays sprites out in rows on a transparent picture and saves it with a JSON list of their
 * rectangles. Positions are all worked out first, because the atlas can only be allocated once its
 * used width and height are known. Both outputs share one base name, and failures are thrown as
 * exceptions.
 */
#include "AtlasPacker.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>
#include <opencv2/imgcodecs.hpp>

namespace arbook::pictures {

namespace fs = std::filesystem;

void writePng(const fs::path& file, const cv::Mat& picture) {
  fs::create_directories(file.parent_path());
  if (!cv::imwrite(file.string(), picture, {cv::IMWRITE_PNG_COMPRESSION, 9}))
    throw std::runtime_error("cannot write " + file.string());
}

void writeAtlas(const fs::path& folder, const std::string& name, std::vector<NamedPicture> sprites,
                float pixelSize, int maxWidth) {
  constexpr int kGap = 2;
  // The list is the function's own copy, so sorting leaves the caller's order alone. A stable sort
  // keeps equally tall sprites in the order given, which makes the layout repeatable.
  std::stable_sort(
      sprites.begin(), sprites.end(),
      [](const NamedPicture& a, const NamedPicture& b) { return a.picture.rows > b.picture.rows; });
  struct Placed {
    // Points into the sorted list, which must not be changed or sorted again after placing.
    const NamedPicture* sprite;
    cv::Rect rect;
  };
  std::vector<Placed> placed;
  int x = kGap, y = kGap, rowHeight = 0, width = 0;
  for (const NamedPicture& s : sprites) {
    if (s.picture.cols + 2 * kGap > maxWidth)
      throw std::runtime_error("sprite " + s.name + " is wider than the atlas");
    // At a maximum of 1024, sprites 500 wide go to x = 2 and x = 504; a third would end at 1508
    // with its gap, so it starts a new row.
    if (x + s.picture.cols + kGap > maxWidth) {
      x = kGap;
      y += rowHeight + kGap;
      rowHeight = 0;
    }
    placed.push_back({&s, {x, y, s.picture.cols, s.picture.rows}});
    x += s.picture.cols + kGap;
    rowHeight = std::max(rowHeight, s.picture.rows);
    width = std::max(width, x);
  }
  cv::Mat atlas(y + rowHeight + kGap, width, CV_8UC4, cv::Scalar(0, 0, 0, 0));
  nlohmann::json list = nlohmann::json::array();
  for (const Placed& p : placed) {
    // The picture must have the atlas's type, 8-bit BGRA, for the copy to land in its rectangle.
    p.sprite->picture.copyTo(atlas(p.rect));
    list.push_back(
        {{"name", p.sprite->name}, {"rect", {p.rect.x, p.rect.y, p.rect.width, p.rect.height}}});
  }
  writePng(folder / (name + ".png"), atlas);
  nlohmann::json description = {{"texture", name}, {"pixelSize", pixelSize}, {"sprites", list}};
  std::ofstream out(folder / (name + ".json"));
  out << description.dump(1) << "\n";
  if (!out) throw std::runtime_error("cannot write " + (folder / (name + ".json")).string());
}

}  // namespace arbook::pictures
