#pragma once
// The menu of the three-drone scene: choosing a drone shows its buttons, the drone, its base and
// its landing zone; going back to the menu puts everything as it was at the start, drones where
// they stood, and ends the cube game.
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace arbook {

class DroneMenu : public eng::Component {
 public:
  std::vector<eng::ObjectRef> menuButtons;
  std::vector<eng::ObjectRef> gameButtons;  // one set per drone
  std::vector<eng::ObjectRef> drones;
  std::vector<eng::ObjectRef> bases;
  std::vector<eng::ObjectRef> landingZones;
  std::vector<eng::ObjectRef> droneCameras;

  void Drone1Selected() { select(0); }
  void Drone2Selected() { select(1); }
  void Drone3Selected() { select(2); }
  void SelectionMenu();

  void Awake() override;

 private:
  void select(std::size_t drone);
  void showMenu();
  std::vector<glm::vec3> dronePositions_;
  std::vector<glm::quat> droneRotations_;
  std::vector<glm::quat> cameraRotations_;
};

}  // namespace arbook
