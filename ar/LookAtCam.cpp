/*
 * Turns the object again each frame, so it follows a moving camera; without a main camera it keeps
 * its last rotation.
 */
#include "ar/LookAtCam.h"

#include "platform/engine/Registry.h"
#include "platform/render/Camera.h"

namespace arbook {

void LookAtCam::Update() {
  if (eng::Camera* main = eng::Camera::main()) transform().lookAt(main->transform().position(), v);
}

REGISTER_COMPONENT(LookAtCam, field("v", &LookAtCam::v));

}  // namespace arbook
