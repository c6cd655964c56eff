// Pieces shared by the tests of components that talk to web services: a content folder of empty
// scenes to load, and a way to let real loopback servers answer before simulated time moves on.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/web/WebRequestSystem.h"
#include "tests/support/EngineFixture.h"

namespace eng::testweb {

// A content folder with one empty scene per name.
class SceneFolder {
 public:
  explicit SceneFolder(std::initializer_list<std::string> scenes) {
    std::filesystem::create_directories(dir_.path() / "scenes");
    for (const std::string& name : scenes)
      std::ofstream(dir_.path() / "scenes" / (name + ".json")) << R"({"objects": []})";
  }
  const std::filesystem::path& path() const { return dir_.path(); }

 private:
  eng::testing::TempDir dir_;
};

// Blocks until every web request started so far has its completion queued for the main thread.
inline void letRequestsFinish(Engine& engine) {
  auto* web = engine.system<WebRequestSystem>();
  if (!web || !web->waitForCompletions(std::chrono::seconds(20)))
    throw std::runtime_error("web requests did not finish");
}

}  // namespace eng::testweb
