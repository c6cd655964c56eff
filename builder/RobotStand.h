#pragma once
// The stand of the robot control scene: the robot the slot loaded is put on it, unturned, and its
// parts are merged into one mesh for drawing (CombineAndAtlas), since it is only looked at there.
#include "platform/engine/Component.h"

namespace arbook {

class RobotStand : public eng::Component {
 public:
  void Start() override;
};

}  // namespace arbook
