#pragma once
// What a form of the document viewer does: start the viewer for one local file, or the handler of
// an address (a store or web page). The system has already checked the file or the address; the
// backend only starts the viewer and reports whether it did (a started viewer that later fails is
// the viewer's business, as on a device).
#include <filesystem>
#include <string>

namespace eng {

class DocumentViewerBackend {
 public:
  virtual ~DocumentViewerBackend() = default;
  virtual bool open(const std::filesystem::path& file) = 0;
  virtual bool openAddress(const std::string& address) = 0;
};

}  // namespace eng
