#pragma once
// Test fixture: a headless engine on a simulated clock (1/60 s a frame), an empty data folder of
// its own, the repository's content folder (or one given), and captured log lines.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

namespace eng::testing {

// A fresh temporary folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::filesystem::path repositoryContent();

// The bytes of a file; empty when it cannot be read.
std::string fileText(const std::filesystem::path& file);

class EngineFixture {
 public:
  explicit EngineFixture(std::filesystem::path content = repositoryContent(),
                         nlohmann::json config = nlohmann::json::object());
  ~EngineFixture();

  Engine& engine() { return *engine_; }
  const std::filesystem::path& dataDir() const { return data_.path(); }

  // An object at the root (or below parent) with a component of type T.
  template <class T>
  T& add(const std::string& objectName, SceneObject* parent = nullptr) {
    SceneObject& o = *engine_->createObject(objectName, parent ? &parent->transform() : nullptr);
    return o.addComponent<T>();
  }
  SceneObject& object(const std::string& name, SceneObject* parent = nullptr) {
    return *engine_->createObject(name, parent ? &parent->transform() : nullptr);
  }

  void runFrames(int n) { engine_->runFrames(n); }
  void runSeconds(double s) { engine_->runSeconds(s); }
  void setFrameSeconds(double s);

  bool logged(const std::string& fragment) const { return Log::contains(fragment); }
  std::size_t loggedCount(const std::string& fragment) const { return Log::count(fragment); }

 private:
  TempDir data_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace eng::testing
