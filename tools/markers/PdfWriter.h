// Writes a printable PDF with one picture per A4 page. The pictures are embedded as JPEG, which
// PDF readers decode natively, so no other tool is needed to make the book's marker sheet.
#pragma once

#include <string>
#include <vector>

#include <opencv2/core.hpp>

namespace arbook::markers {

// Returns false (and writes nothing usable) when the file cannot be written.
bool writePicturesPdf(const std::string& path, const std::vector<cv::Mat>& pictures);

}  // namespace arbook::markers
