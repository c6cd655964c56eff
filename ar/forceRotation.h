// Keeps this object turned with the screen while it is in landscape: 0 degrees about Z in
// landscape-left, 180 in landscape-right, applied again every half second.
#pragma once

#include "platform/engine/Component.h"

namespace arbook {

class forceRotation : public eng::Component {
 public:
  bool isRotated = false;

  void Update() override;

 private:
  eng::Routine rotate(float degrees);
};

}  // namespace arbook
