/*
 * Searches the scene trees depth first, root by root, and returns the first object whose tag
 * matches; an inactive or destroyed object hides its whole subtree from the search.
 */
#include "platform/engine/FindTagged.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"

namespace eng {

namespace {

SceneObject* taggedBelow(SceneObject& o, std::string_view tag) {
  if (!o.activeSelf() || o.destroyed()) return nullptr;
  if (o.tag() == tag) return &o;
  for (Transform* child : o.transform().children())
    if (SceneObject* hit = taggedBelow(child->sceneObject(), tag)) return hit;
  return nullptr;
}

}  // namespace

ObjectRef findTagged(std::string_view tag) {
  for (SceneObject* root : engine().roots())
    if (SceneObject* hit = taggedBelow(*root, tag)) return hit->ref();
  return {};
}

}  // namespace eng
