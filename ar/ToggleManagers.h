// A touch toggles plane detection and face tracking on this object, as configured.
#pragma once

#include "platform/engine/Component.h"

namespace arbook {

class ToggleManagers : public eng::Component {
 public:
  bool planeManager = false;
  bool faceManager = false;

  void Update() override;
};

}  // namespace arbook
