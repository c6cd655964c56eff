#pragma once
// The stand of the robot control scene: the robot the slot loaded is put on it, unturned, its parts
// are merged into one mesh for drawing (CombineAndAtlas), and its brain is given the scene's
// on-screen controls, so the reader walks it with the joystick.
#include "platform/engine/Component.h"

namespace arbook {

class RobotStand : public eng::Component {
 public:
  void Start() override;
};

}  // namespace arbook
