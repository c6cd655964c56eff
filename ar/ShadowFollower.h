// A drone's shadow: stays on the ground (4 mm up) under the drone.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

namespace arbook {

class ShadowFollower : public eng::Component {
 public:
  eng::ObjectRef droneController;

  void Update() override;
};

}  // namespace arbook
