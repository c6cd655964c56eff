/*
 * Draws a side-by-side stereo picture with two child cameras, one for each half of the view. Awake
 * finds or creates them, and LateUpdate copies the shared settings to both every frame, so a
 * changed field takes effect at once and a change made directly on an eye is overwritten.
 */
#include "minigames/StereoCamera.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"

namespace arbook {

// Reuses a child of that name and its camera when present, and adds whichever is lacking.
eng::Camera& StereoCamera::eye(const char* name) {
  eng::Transform* found = transform().find(name);
  eng::SceneObject& holder = found ? found->sceneObject() : *eng::createObject(name, &transform());
  if (auto* camera = holder.getComponent<eng::Camera>()) return *camera;
  return holder.addComponent<eng::Camera>();
}

void StereoCamera::Awake() {
  if (!leftEye) leftEye = eye("LeftEye");
  if (!rightEye) rightEye = eye("RightEye");
  LateUpdate();
}

// side: -1 for the left eye, 1 for the right.
void StereoCamera::place(eng::Camera& camera, float side) const {
  // Half the separation to each side: 0.06 puts the eyes at -0.03 and 0.03.
  camera.transform().setLocalPosition(glm::vec3(side * eyeSeparation / 2, 0, 0));
  camera.transform().setLocalRotation(glm::quat(1, 0, 0, 0));
  camera.rect = glm::vec4(side < 0 ? 0.0f : 0.5f, 0.0f, 0.5f, 1.0f);
  camera.fieldOfView = fieldOfView;
  camera.nearClipPlane = nearClipPlane;
  camera.farClipPlane = farClipPlane;
  camera.cullingMask = cullingMask;
}

void StereoCamera::LateUpdate() {
  if (leftEye) place(*leftEye, -1);
  if (rightEye) place(*rightEye, 1);
}

REGISTER_COMPONENT(StereoCamera, field("eyeSeparation", &StereoCamera::eyeSeparation),
                   field("fieldOfView", &StereoCamera::fieldOfView),
                   field("nearClipPlane", &StereoCamera::nearClipPlane),
                   field("farClipPlane", &StereoCamera::farClipPlane),
                   field("cullingMask", &StereoCamera::cullingMask),
                   field("leftEye", &StereoCamera::leftEye),
                   field("rightEye", &StereoCamera::rightEye))

}  // namespace arbook
