#pragma once
// The document viewer of one engine: OpenContent(path) opens a local file in the viewer for its
// type. Only existing regular files are opened; anything else is refused with an error line. The
// path is made absolute first, so a file name can never be read as an option of the viewer.
// OpenAddress(address) opens a store or web page ("market:", "http:" or "https:" addresses without
// spaces or control characters; anything else is refused).
//
// Which form starts the viewer (scripted for tests and scenarios, desktop for people) is injected
// with setBackend; an engine starts with the scripted form until the app chooses.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/docviewer/DocumentViewerBackend.h"
#include "platform/engine/EngineSystem.h"

namespace eng {

class ScriptedDocumentViewer;

class DocumentViewerSystem : public EngineSystem {
 public:
  explicit DocumentViewerSystem(Engine& engine);

  void setBackend(std::unique_ptr<DocumentViewerBackend> backend);
  DocumentViewerBackend& backend() { return *backend_; }

  bool open(const std::filesystem::path& file);
  bool openAddress(const std::string& address);

 private:
  std::unique_ptr<DocumentViewerBackend> backend_;
};

// Static facade over the running engine's viewer (added to the engine when it has none).
struct DocumentViewer {
  static DocumentViewerSystem& system();
  static bool OpenContent(const std::filesystem::path& file) { return system().open(file); }
  static bool OpenAddress(const std::string& address) { return system().openAddress(address); }
  // The scripted form in use, or none when another form is installed.
  static ScriptedDocumentViewer* scripted();
};

}  // namespace eng
