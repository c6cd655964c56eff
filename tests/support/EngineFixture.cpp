/*
 * Gives a test a throwaway folder and an engine that keeps its data below it. The folder comes
 * first, then the log is emptied, then the engine is built. Teardown goes the other way, so the
 * engine is gone before its folder is deleted.
 */
#include "tests/support/EngineFixture.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace eng::testing {

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::random_device rd;
  fs::path base = fs::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path candidate = base / ("arbook-test-" + std::to_string(rd()) + std::to_string(attempt));
    // create_directory returns false when the name is already taken, so the loop tries another
    // number; other failures throw from here.
    if (fs::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
  // The error_code overload reports a failed removal without throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

fs::path repositoryContent() {
  if (const char* env = std::getenv("ARBOOK_CONTENT"); env && *env) return env;
#ifdef ARBOOK_SOURCE_DIR
  return fs::path(ARBOOK_SOURCE_DIR) / "content";
#else
  return "content";
#endif
}

std::string fileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

EngineFixture::EngineFixture(fs::path content, nlohmann::json config) {
  Log::setEcho(std::getenv("ARBOOK_TEST_ECHO") != nullptr);
  Log::clear();
  EngineOptions options;
  options.contentDir = std::move(content);
  options.dataDir = data_.path() / "data";
  options.config = std::move(config);
  engine_ = std::make_unique<Engine>(std::move(options));
}

EngineFixture::~EngineFixture() {
  engine_.reset();
}

void EngineFixture::setFrameSeconds(double s) {
  if (SimulatedClock* c = engine_->simulatedClock()) c->setFrameSeconds(s);
}

}  // namespace eng::testing
