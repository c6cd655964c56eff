// Runs the AR session inside the engine's frame: at the input phase it starts or stops the
// installed backend as session objects come and go, hands it the reference library of the image
// tracking manager, and delivers the backend's changes to every image tracking manager as
// tracked-images-changed events, with poses turned into world space. Without a backend there is
// no AR session at all, as on a desktop without a device session (components then place content
// in front of the camera themselves).
#pragma once

#include <filesystem>
#include <memory>

#include "platform/ar/ArBackend.h"
#include "platform/ar/ArSession.h"
#include "platform/engine/Engine.h"

namespace eng {

class Camera;
class TrackedImageManager;

class ArSystem : public EngineSystem {
 public:
  explicit ArSystem(Engine& engine) : engine_(engine) {}

  void setBackend(std::shared_ptr<ArBackend> backend);
  ArBackend* backend() const { return backend_.get(); }
  bool running() const { return running_; }

  void input() override;

 private:
  void followSessions();
  void sendLibrary(const std::vector<TrackedImageManager*>& managers);
  void deliver(const ImageChanges& changes, const std::vector<TrackedImageManager*>& managers);

  Engine& engine_;
  std::shared_ptr<ArBackend> backend_;
  bool running_ = false;
  Ref<ArSession> runningFor_;  // the session object the backend runs for
  std::string library_;        // the content path last handed to the backend
};

// The camera of the AR session origin (the main camera when no origin names one), or null.
Camera* arCamera(Engine& engine);
// Matches the AR camera's field of view to the backend's camera picture, or clears the match
// when there is no picture (ArCameraBackground.cpp).
void matchArCameraToPicture(Engine& engine);

// Installs the backend of the running engine's AR session (the one place that chooses it).
void installArBackend(Engine& engine, std::shared_ptr<ArBackend> backend);

// Whether this run has an AR session at all (a backend is installed).
bool arSessionAvailable();

}  // namespace eng
