#include "platform/ar/ArSystem.h"

#include "platform/ar/ArSession.h"
#include "platform/ar/ArSessionOrigin.h"
#include "platform/ar/TrackedImageManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace eng {
namespace {

glm::mat4 poseMatrix(const TrackedImage& image) {
  return glm::translate(glm::mat4(1.0f), image.position) * glm::mat4_cast(image.rotation);
}

// The space a backend's poses are given in, as a world matrix.
glm::mat4 spaceOf(const TrackedImageManager& manager, bool relativeToCamera) {
  ArSessionOrigin* origin = manager.getComponentInParent<ArSessionOrigin>(true);
  if (relativeToCamera) {
    if (origin) {
      if (Transform* camera = origin->cameraTransform()) return camera->localToWorldMatrix();
    }
  }
  return origin ? origin->transform().localToWorldMatrix() : glm::mat4(1.0f);
}

TrackedImage toWorld(const TrackedImage& image, const glm::mat4& space) {
  const glm::mat4 world = space * poseMatrix(image);
  TrackedImage out = image;
  out.position = glm::vec3(world[3]);
  out.rotation = glm::normalize(glm::quat_cast(glm::mat3(world)));
  return out;
}

}  // namespace

void ArSystem::setBackend(std::shared_ptr<ArBackend> backend) {
  if (backend_ && running_) backend_->stop();
  backend_ = std::move(backend);
  running_ = false;
  library_.clear();
}

// The backend runs while a session object is enabled. When that object goes (a reload), the
// backend starts over for the next one, forgetting every image.
void ArSystem::followSessions() {
  ArSession* current = runningFor_.get();
  if (current && current->isActiveAndEnabled()) return;
  ArSession* next = nullptr;
  for (ArSession* session : engine_.findObjectsOfType<ArSession>())
    if (!next && session->isActiveAndEnabled()) next = session;
  if (running_) backend_->stop();
  running_ = next != nullptr;
  runningFor_ = next;
  if (running_) {
    library_.clear();  // a new session is told its library again
    backend_->start();
  }
}

// The library is looked up again only when the manager names another one (or a session starts).
void ArSystem::sendLibrary(const std::vector<TrackedImageManager*>& managers) {
  if (managers.empty()) return;
  const std::string& path = managers.front()->referenceLibrary;
  if (path == library_) return;
  library_ = path;
  if (std::optional<std::filesystem::path> file = engine_.resources().locate(path, {".json"}))
    backend_->setLibrary(*file);
  else
    Log::error("AR: no reference image library \"" + path + "\"");
}

void ArSystem::deliver(const ImageChanges& changes,
                       const std::vector<TrackedImageManager*>& managers) {
  for (TrackedImageManager* manager : managers) {
    if (!manager->isActiveAndEnabled()) continue;  // a handler may have changed the scene
    const glm::mat4 space = spaceOf(*manager, backend_->posesRelativeToCamera());
    TrackedImagesChangedArgs world;
    for (const TrackedImage& image : changes.added) world.added.push_back(toWorld(image, space));
    for (const TrackedImage& image : changes.updated)
      world.updated.push_back(toWorld(image, space));
    for (const TrackedImage& image : changes.removed)
      world.removed.push_back(toWorld(image, space));
    manager->deliver(world);
  }
}

void ArSystem::input() {
  if (!backend_) return;
  followSessions();
  matchArCameraToPicture(engine_);
  if (!running_) return;
  const std::vector<TrackedImageManager*> managers =
      engine_.findObjectsOfType<TrackedImageManager>();
  sendLibrary(managers);
  for (const ImageChanges& changes : backend_->poll()) deliver(changes, managers);
}

void installArBackend(Engine& engine, std::shared_ptr<ArBackend> backend) {
  if (ArSystem* system = engine.system<ArSystem>()) {
    system->setBackend(std::move(backend));
    return;
  }
  auto system = std::make_shared<ArSystem>(engine);
  system->setBackend(std::move(backend));
  engine.addSystem(system);
}

bool arSessionAvailable() {
  ArSystem* system = engine().system<ArSystem>();
  return system && system->backend();
}

}  // namespace eng
