/*
 * Checks what is to be opened and passes it to the current backend, which sees only absolute paths
 * of regular files and addresses that passed the filter. Refusals are logged and return false
 * without reaching the backend. The recording methods of the scripted backend are defined here
 * too.
 */
#include "platform/docviewer/DocumentViewer.h"

#include <string_view>
#include <system_error>

#include "platform/docviewer/ScriptedDocumentViewer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace eng {

namespace fs = std::filesystem;

DocumentViewerSystem::DocumentViewerSystem(Engine&)
    : backend_(std::make_unique<ScriptedDocumentViewer>()) {}

void DocumentViewerSystem::setBackend(std::unique_ptr<DocumentViewerBackend> backend) {
  // Ignoring null keeps backend_ set at all times, which the calls below rely on.
  if (backend) backend_ = std::move(backend);
}

bool DocumentViewerSystem::open(const fs::path& file) {
  std::error_code ec;
  // Normalising is purely textual: "/data/x/../a.pdf" becomes "/data/a.pdf" without looking at
  // links. Scenario steps compare against a path normalised the same way.
  const fs::path absolute = fs::absolute(file, ec).lexically_normal();
  if (ec || file.empty() || !fs::is_regular_file(absolute, ec)) {
    Log::error("Document viewer: no document at " + file.string());
    return false;
  }
  return backend_->open(absolute);
}

namespace {

bool isOpenableAddress(const std::string& address) {
  for (const char* scheme : {"market://", "http://", "https://"})
    if (address.starts_with(scheme) && address.size() > std::string_view(scheme).size()) {
      // Read as unsigned so that bytes from 0x80 up, as in UTF-8 text, pass; as negative chars
      // they would count as below the space.
      for (unsigned char c : address)
        if (c <= ' ' || c == 0x7f) return false;
      return true;
    }
  return false;
}

}  // namespace

bool DocumentViewerSystem::openAddress(const std::string& address) {
  if (!isOpenableAddress(address)) {
    Log::error("Document viewer: refused the address \"" + address + "\"");
    return false;
  }
  return backend_->openAddress(address);
}

DocumentViewerSystem& DocumentViewer::system() {
  Engine& engine = Engine::current();
  if (DocumentViewerSystem* s = engine.system<DocumentViewerSystem>()) return *s;
  auto added = std::make_shared<DocumentViewerSystem>(engine);
  engine.addSystem(added);
  return *added;
}

ScriptedDocumentViewer* DocumentViewer::scripted() {
  // The cast yields null when the installed backend is of another type, so callers have to check.
  return dynamic_cast<ScriptedDocumentViewer*>(&system().backend());
}

bool ScriptedDocumentViewer::open(const fs::path& file) {
  opened_.push_back(file);
  Log::info("Document opened " + file.string());
  return true;
}

bool ScriptedDocumentViewer::openAddress(const std::string& address) {
  addresses_.push_back(address);
  Log::info("Address opened " + address);
  return true;
}

}  // namespace eng
