#pragma once
// The camera permission step between two boot scenes. Once granted (the stored boolean
// "CameraPermission"), it goes on to the next scene at once; otherwise it asks when the camera is
// not granted yet, waits one second, stores the answer ("AllowCamera", "CameraPermission") and
// goes on whatever it is: a dialog still open counts as not granted, and the step asks again at
// the next start.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace arbook {

class CameraPermission : public eng::Component {
 public:
  std::string nextScene;

  static constexpr float kAnswerSeconds = 1.0f;

  void Start() override;

 private:
  eng::Routine ask();
};

}  // namespace arbook
