// A small inset camera in the screen's corner: its pixel rectangle starts at (screen width -
// xPos, screen height - yPos) and is width x height pixels.
#pragma once

#include "platform/engine/Component.h"

namespace arbook {

class cameraResize : public eng::Component {
 public:
  float xPos = 5, yPos = 5, width = 5, height = 5;

  void Start() override;
};

}  // namespace arbook
