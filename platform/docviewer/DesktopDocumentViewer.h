#pragma once
// The desktop form of the document viewer: runs the desktop's opener for the file's type
// ("xdg-open", or the program named by the configuration key "documentViewer") directly, with the
// file's path (or the address) as its one argument; no shell ever sees it. The viewer runs on its
// own; its process is reaped without blocking on the next open and when the backend goes away.
#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

#include "platform/docviewer/DocumentViewerBackend.h"

namespace eng {

class Engine;

class DesktopDocumentViewer : public DocumentViewerBackend {
 public:
  explicit DesktopDocumentViewer(std::string program = "xdg-open");
  ~DesktopDocumentViewer() override;

  bool open(const std::filesystem::path& file) override;
  bool openAddress(const std::string& address) override;

  // Collects viewers that have ended; with `block`, waits for every one still running.
  void reap(bool block);
  std::size_t running() const { return children_.size(); }

 private:
  bool run(std::string argument);

  std::string program_;
  std::vector<pid_t> children_;
};

// Gives the engine the desktop form (called where the app chooses its backends).
void installDesktopDocumentViewer(Engine& engine);

}  // namespace eng
