// make_marker_pages OUTPUT_DIR: writes NAME.png for every marker, library.json (the reference image
// library: names, pictures and printed widths) and MarkerPages.pdf with every page, ready to print.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <opencv2/imgcodecs.hpp>

#include "MarkerPages.h"
#include "PdfWriter.h"

// Draws the marker pages one by one, saving each as PNG and adding its entry to the JSON list,
// then puts them all into one PDF. The pages stay in memory until that last step. A wrong argument
// count returns 2 and a failed write returns 1, leaving the files written so far in place.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  // The error code is not examined: if the folder cannot be made, the first PNG fails to write and
  // ends the run.
  std::filesystem::create_directories(folder, error);
  std::vector<cv::Mat> pages;
  std::ofstream library(folder / "library.json");
  library << "[\n";
  for (const std::string& name : arbook::markers::markerNames()) {
    cv::Mat page = arbook::markers::drawMarkerPage(name);
    const std::string file = (folder / (name + ".png")).string();
    if (!cv::imwrite(file, page, {cv::IMWRITE_PNG_COMPRESSION, 9})) {
      std::fprintf(stderr, "cannot write %s\n", file.c_str());
      return 1;
    }
    pages.push_back(std::move(page));
    // The page has already been added, so a size above 1 means an earlier entry needs a comma
    // after it.
    library << (pages.size() > 1 ? ",\n" : "") << "  {\"name\": \"" << name << "\", \"picture\": \""
            << name << ".png\", \"width\": " << arbook::markers::kPrintedWidthMetres << "}";
  }
  library << "\n]\n";
  if (!library) {
    std::fprintf(stderr, "cannot write library.json\n");
    return 1;
  }
  const std::string pdf = (folder / "MarkerPages.pdf").string();
  if (!arbook::markers::writePicturesPdf(pdf, pages)) {
    std::fprintf(stderr, "cannot write %s\n", pdf.c_str());
    return 1;
  }
  std::printf("wrote %zu pages and %s\n", pages.size(), pdf.c_str());
  return 0;
}
