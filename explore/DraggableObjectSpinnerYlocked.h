#pragma once
// A spinner whose free spin turns about y only. A touch counts when no UI element is under the
// finger (the UI's hovered object is its fall-through object); rays come from its own camera or
// else the main camera. It does not log hits.
#include "explore/DraggableObjectSpinner.h"

namespace arbook {

class DraggableObjectSpinnerYlocked : public DraggableObjectSpinner {
 protected:
  bool touchCounts() const override;
  eng::Camera* chooseCamera() const override;
  glm::vec3 freeSpinTurn() const override { return {0.0f, velocity.y, 0.0f}; }
  bool logsHit() const override { return false; }
};

}  // namespace arbook
