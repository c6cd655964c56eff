#pragma once
// The camera permission step between two boot scenes. Once granted (the stored boolean
// "CameraPermission"), it goes on to the next scene at once; otherwise it runs askPermission with
// the camera and stores the answer under "AllowCamera" and "CameraPermission", so a refusal (or a
// dialog still open) asks again at the next start.
#include <string>

#include "platform/engine/Component.h"

namespace arbook {

class CameraPermission : public eng::Component {
 public:
  std::string nextScene;

  void Start() override;
};

}  // namespace arbook
