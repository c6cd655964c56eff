#include "ar/ArPlacement.h"

#include "platform/engine/Registry.h"

namespace arbook {

glm::vec3 inFrontOfCamera(eng::ObjectRef camera) {
  eng::SceneObject* object = camera.get();
  if (!object) return glm::vec3(0.0f, -1.0f, 0.0f);
  const eng::Transform& t = object->transform();
  return t.position() + t.forward() + glm::vec3(0.0f, -1.0f, 0.0f);
}

eng::TrackedImageManager* trackedImageManager(const eng::Ref<eng::TrackedImageManager>& given) {
  if (eng::TrackedImageManager* manager = given.get()) return manager;
  return eng::TrackedImageManager::ofMainCamera();
}

namespace {
void collectRenderers(eng::SceneObject& object, std::vector<eng::Component*>& out) {
  for (const auto& component : object.components())
    if (component->classInfo() && component->classInfo()->isA(kMeshRendererClass))
      out.push_back(component.get());
  for (eng::Transform* child : object.transform().children())
    collectRenderers(child->sceneObject(), out);
}
}  // namespace

std::vector<eng::Component*> meshRenderersIn(eng::SceneObject& root) {
  std::vector<eng::Component*> renderers;
  collectRenderers(root, renderers);
  return renderers;
}

}  // namespace arbook
