// Shared by the marker components: where content goes when there is no AR session (one metre in
// front of the camera and one below), finding the image tracking manager, and the mesh renderers
// of a subtree.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/ar/TrackedImageManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/MeshRenderer.h"

namespace arbook {

// The camera's position plus its forward vector plus (0, -1, 0); the origin without a camera.
glm::vec3 inFrontOfCamera(eng::ObjectRef camera);

// The manager in `given` when set, else the one on the main camera's object or its parents.
eng::TrackedImageManager* trackedImageManager(const eng::Ref<eng::TrackedImageManager>& given);

// Mesh renderers in an object and its children, inactive ones included.
std::vector<eng::MeshRenderer*> meshRenderersIn(eng::SceneObject& root);

}  // namespace arbook
