/*
 * Stateless helpers that the marker components share for choosing a tracking manager, a fallback
 * position and the renderers to switch.
 */
#include "ar/ArPlacement.h"

namespace arbook {

glm::vec3 inFrontOfCamera(eng::ObjectRef camera) {
  eng::SceneObject* object = camera.get();
  if (!object) return glm::vec3(0.0f, -1.0f, 0.0f);
  const eng::Transform& t = object->transform();
  // A camera at (0, 1.6, 0) facing (0, 0, 1) gives (0, 0.6, 1).
  return t.position() + t.forward() + glm::vec3(0.0f, -1.0f, 0.0f);
}

eng::TrackedImageManager* trackedImageManager(const eng::Ref<eng::TrackedImageManager>& given) {
  if (eng::TrackedImageManager* manager = given.get()) return manager;
  return eng::TrackedImageManager::ofMainCamera();
}

std::vector<eng::MeshRenderer*> meshRenderersIn(eng::SceneObject& root) {
  return root.getComponentsInChildren<eng::MeshRenderer>(true);
}

}  // namespace arbook
