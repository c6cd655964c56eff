/*
 * Builds a PDF in memory, one A4 page per picture, and writes it to disk in one go at the end. A
 * small collector appends numbered objects to a buffer and notes the byte offset of each, from
 * which it finally writes the cross-reference table. The header has to go in first and the table
 * last, since offsets count from the first byte. Object numbers are computed in advance, so the
 * page tree can name pages that are appended later.
 */
#include "PdfWriter.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <opencv2/imgcodecs.hpp>

namespace arbook::markers {
namespace {

// A4 in PDF points of 1/72 inch: 210 mm / 25.4 * 72 = 595.28.
constexpr double kA4Width = 595.28;
constexpr double kA4Height = 841.89;
constexpr double kMargin = 28.0;  // leaves 539 pt (190 mm) for an 800 x 1100 page

// Collects numbered objects and remembers where each starts, for the cross-reference table.
class PdfFile {
 public:
  // The comment line of bytes above 127 tells transfer programs and readers that the file holds
  // binary data.
  void begin() { out_ << "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"; }

  // Objects may arrive in any order, as the offset list grows to fit the number. The numbers must
  // still leave no gap by the end, because finish() lists every slot from 1 up as an object in
  // use.
  void object(int number, const std::string& body) {
    offsets_.resize(std::max<std::size_t>(offsets_.size(), number + 1));
    offsets_[number] = out_.tellp();
    out_ << number << " 0 obj\n" << body << "\nendobj\n";
  }

  // The length counts the data alone, without the line break added before endstream.
  void stream(int number, const std::string& dictionary, const std::string& data) {
    offsets_.resize(std::max<std::size_t>(offsets_.size(), number + 1));
    offsets_[number] = out_.tellp();
    out_ << number << " 0 obj\n<< " << dictionary << " /Length " << data.size() << " >>\nstream\n";
    out_.write(data.data(), std::streamsize(data.size()));
    out_ << "\nendstream\nendobj\n";
  }

  std::string finish(int rootNumber) {
    const std::streamoff table = out_.tellp();
    // Entry 0 is the fixed head of the free list, so the count is one more than the number of
    // objects: 22 pictures make 68 objects and a table of 69.
    out_ << "xref\n0 " << offsets_.size() << "\n0000000000 65535 f \n";
    for (std::size_t i = 1; i < offsets_.size(); ++i) {
      // A table entry must be exactly 20 bytes, as readers find entries by multiplying; the 21st
      // character holds the terminating zero.
      char line[21];
      std::snprintf(line, sizeof line, "%010lld 00000 n \n", static_cast<long long>(offsets_[i]));
      out_ << line;
    }
    out_ << "trailer\n<< /Size " << offsets_.size() << " /Root " << rootNumber
         << " 0 R >>\nstartxref\n"
         << table << "\n%%EOF\n";
    return out_.str();
  }

 private:
  std::ostringstream out_;
  std::vector<std::streamoff> offsets_{0};
};

}  // namespace

bool writePicturesPdf(const std::string& path, const std::vector<cv::Mat>& pictures) {
  // Objects: 1 catalogue, 2 page tree, then per page: page, content, image.
  PdfFile pdf;
  pdf.begin();
  pdf.object(1, "<< /Type /Catalog /Pages 2 0 R >>");
  std::ostringstream kids;
  for (std::size_t i = 0; i < pictures.size(); ++i) kids << (3 + 3 * i) << " 0 R ";
  pdf.object(2, "<< /Type /Pages /Kids [ " + kids.str() + "] /Count " +
                    std::to_string(pictures.size()) + " >>");
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const cv::Mat& picture = pictures[i];
    // The first picture gets objects 3, 4 and 5, the second 6, 7 and 8. The page list above uses
    // the same 3 + 3 * i, so both must change together.
    const int page = int(3 + 3 * i), content = page + 1, image = page + 2;
    std::vector<uchar> jpeg;
    // A failed encoding returns before the output file is opened, so an existing PDF stays as it
    // was.
    if (!cv::imencode(".jpg", picture, jpeg, {cv::IMWRITE_JPEG_QUALITY, 85})) return false;
    // The smaller ratio keeps the whole picture inside the margins. For 800 x 1100 the width
    // decides: 539.28 / 800 = 0.674, against 0.714 for the height. Changing the margin changes the
    // printed width, which kPrintedWidthMetres has to match.
    const double scale =
        std::min((kA4Width - 2 * kMargin) / picture.cols, (kA4Height - 2 * kMargin) / picture.rows);
    const double width = picture.cols * scale, height = picture.rows * scale;
    std::ostringstream draw;
    // PDF draws an image as a unit square, so the matrix stretches it to the wanted size and moves
    // it to the centre of the page. The name Im0 must match the page's resources.
    draw << "q " << width << " 0 0 " << height << " " << (kA4Width - width) / 2 << " "
         << (kA4Height - height) / 2 << " cm /Im0 Do Q";
    std::ostringstream pageDict;
    pageDict << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " << kA4Width << " " << kA4Height
             << "] /Resources << /XObject << /Im0 " << image << " 0 R >> >> /Contents " << content
             << " 0 R >>";
    pdf.object(page, pageDict.str());
    pdf.stream(content, "", draw.str());
    std::ostringstream imageDict;
    imageDict << "/Type /XObject /Subtype /Image /Width " << picture.cols << " /Height "
              << picture.rows << " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode";
    pdf.stream(image, imageDict.str(), std::string(jpeg.begin(), jpeg.end()));
  }
  const std::string bytes = pdf.finish(1);
  std::ofstream file(path, std::ios::binary);
  file.write(bytes.data(), std::streamsize(bytes.size()));
  return bool(file);
}

}  // namespace arbook::markers
