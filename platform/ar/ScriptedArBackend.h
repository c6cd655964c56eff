// An AR backend driven by code: tests and the scenario step `marker NAME STATE [x y z [qx qy qz
// qw]]`. Like a device session, an image is reported added the first time it is seen, then
// updated every frame with its latest state and pose while the session runs, and removed when
// reported with state none. Poses are in session space.
#pragma once

#include <map>
#include <string>

#include "platform/ar/ArBackend.h"

namespace eng {

class ScriptedArBackend : public ArBackend {
 public:
  // Observations made now reach the session on its next frame.
  void report(const std::string& name, TrackingState state, glm::vec3 position = glm::vec3(0.0f),
              glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

  void setLibrary(const std::filesystem::path& libraryFile) override { library_ = libraryFile; }
  void start() override { running_ = true; }
  void stop() override;
  std::vector<ImageChanges> poll() override;
  bool posesRelativeToCamera() const override { return false; }

  bool running() const { return running_; }
  const std::filesystem::path& library() const { return library_; }

 private:
  struct Known {
    TrackedImage image;
    bool announced = false;  // reported as added already
  };
  std::vector<std::string> order_;  // first-seen order, the order of every list
  std::map<std::string, Known> known_;
  std::vector<TrackedImage> pendingRemoved_;
  std::filesystem::path library_;
  bool running_ = false;
};

}  // namespace eng
