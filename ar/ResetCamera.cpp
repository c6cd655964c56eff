/*
 * Finds the camera by its tag in Awake, replacing any ARCamera from scene data, so that Start can
 * reset its pose.
 */
#include "ar/ResetCamera.h"

#include "app/shared/NativeDialogController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"

namespace arbook {

void ResetCamera::Awake() {
  ARCamera = eng::findWithTag("MainCamera");
}

void ResetCamera::Start() {
  NativeDialogController::HideActivity();
  // glm::quat takes w first, so these values mean no rotation.
  if (eng::SceneObject* camera = ARCamera.get())
    camera->transform().setPositionAndRotation(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

REGISTER_COMPONENT(ResetCamera, field("ARCamera", &ResetCamera::ARCamera));

}  // namespace arbook
