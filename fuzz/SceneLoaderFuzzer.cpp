// Feeds arbitrary bytes to the scene and template loader as a scene author's file would reach it:
// parsed as a content document, built as a scene (its objects woken and run for a frame, then
// unloaded), and built as an object template. Nothing may crash, hang or leak; malformed input
// must only be reported. Templates and resources that scenes name come from the shipped content
// (ARBOOK_CONTENT, else this checkout's content/).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <unistd.h>

#include "platform/engine/Engine.h"
#include "platform/engine/JsonDocument.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneBuilder.h"
#include "platform/engine/Template.h"

namespace arbook::testing {
void registerModules();  // written by CMake: the modules of every library the target links
}  // namespace arbook::testing

namespace {

std::filesystem::path contentFolder() {
  if (const char* env = std::getenv("ARBOOK_CONTENT"); env && *env) return env;
  return std::filesystem::path(ARBOOK_SOURCE_DIR) / "content";
}

eng::Engine& engine() {
  static std::unique_ptr<eng::Engine> running = [] {
    eng::Log::setEcho(false);
    arbook::testing::registerModules();
    eng::EngineOptions options;
    options.contentDir = contentFolder();
    options.dataDir = std::filesystem::temp_directory_path() /
                      ("arbook-fuzz-" + std::to_string(static_cast<long>(getpid())));
    // No configuration: no web service is asked, no statistics are sent.
    return std::make_unique<eng::Engine>(std::move(options));
  }();
  return *running;
}

void buildAsScene(eng::Engine& e, const nlohmann::json& document) {
  eng::SceneBuilder builder(e);
  if (std::optional<eng::BuiltScene> built = builder.buildFromJson(document, "fuzz scene")) {
    builder.activate(*built);
    e.runFrames(1);
  }
}

void buildAsTemplate(eng::Engine& e, const nlohmann::json& document) {
  if (!document.is_object()) return;
  const eng::Template source(document.value("name", std::string("Fuzz")), document,
                             "fuzz template");
  e.instantiate(source);
  e.runFrames(1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::Engine& e = engine();
  eng::Log::clear();
  nlohmann::json document;
  try {
    document = eng::parseJsonDocument(std::string_view(reinterpret_cast<const char*>(data), size),
                                      "fuzz input");
  } catch (const eng::JsonDocumentError&) {
    return 0;  // reported with its place; nothing else to do
  }
  buildAsScene(e, document);
  buildAsTemplate(e, document);
  e.loadSceneNow("Boot");  // unloads whatever the input built
  return 0;
}
