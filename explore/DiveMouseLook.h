#pragma once
// A look-around for devices without a gyroscope: dragging a finger (or the mouse) turns the
// object, the pitch kept within limits.
#include "platform/engine/Component.h"

namespace arbook {

class DiveMouseLook : public eng::Component {
 public:
  float sensitivityX = 0.2f;  // degrees per pixel
  float sensitivityY = 0.2f;
  float minimumY = -60;
  float maximumY = 60;

  void Update() override;

 private:
  float yaw_ = 0;
  float pitch_ = 0;
};

}  // namespace arbook
