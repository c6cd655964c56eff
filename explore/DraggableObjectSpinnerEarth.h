#pragma once
// The globe's spinner: drags count only for the creatures whose globe may be turned by hand, and
// it casts through its own camera (the GUI camera when none is set). It does not log hits.
#include "explore/DraggableObjectSpinner.h"

namespace arbook {

class DraggableObjectSpinnerEarth : public DraggableObjectSpinner {
 protected:
  bool touchCounts() const override;
  eng::Camera* chooseCamera() const override;
  bool logsHit() const override { return false; }
};

}  // namespace arbook
