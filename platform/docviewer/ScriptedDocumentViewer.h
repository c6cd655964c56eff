#pragma once
// The scripted form of the document viewer, for tests and scenarios: nothing is started; every
// opened file is recorded (absolute path, oldest first) and logged as
// "Document opened PATH", so scenarios can expect it (the step `expect-document`); so is every
// address ("Address opened ADDRESS").
#include <filesystem>
#include <string>
#include <vector>

#include "platform/docviewer/DocumentViewerBackend.h"

namespace eng {

class ScriptedDocumentViewer : public DocumentViewerBackend {
 public:
  bool open(const std::filesystem::path& file) override;
  bool openAddress(const std::string& address) override;

  const std::vector<std::filesystem::path>& opened() const { return opened_; }
  const std::vector<std::string>& addresses() const { return addresses_; }

 private:
  std::vector<std::filesystem::path> opened_;
  std::vector<std::string> addresses_;
};

}  // namespace eng
