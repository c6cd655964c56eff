#include "ar/LookAtCam.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Registry.h"

namespace arbook {

void LookAtCam::Update() {
  if (eng::Camera* main = eng::Camera::main()) transform().lookAt(main->transform().position(), v);
}

REGISTER_COMPONENT(LookAtCam, field("v", &LookAtCam::v));

}  // namespace arbook
