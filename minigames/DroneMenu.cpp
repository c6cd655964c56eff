/*
 * Switches the scene between its menu and one chosen drone by showing and hiding groups of objects
 * that share an index. Awake records the local poses of drones and cameras before anything can
 * move them, then shows the menu; select reveals one entry of each group, and SelectionMenu hides
 * them again and restores the poses.
 */
#include "minigames/DroneMenu.h"

#include "minigames/Spawner.h"
#include "minigames/Timer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"

namespace arbook {
namespace {

void showAll(const std::vector<eng::ObjectRef>& objects, bool shown) {
  for (const eng::ObjectRef& o : objects)
    if (o) o->setActive(shown);
}
// An index past the end or an empty slot is passed over, so the groups may differ in length.
void showOne(const std::vector<eng::ObjectRef>& objects, std::size_t index) {
  if (index < objects.size() && objects[index]) objects[index]->setActive(true);
}

}  // namespace

void DroneMenu::Awake() {
  for (const eng::ObjectRef& d : drones) {
    // An empty slot still adds an entry, which keeps the saved poses at the same indices as the
    // drones.
    dronePositions_.push_back(d ? d->transform().localPosition() : glm::vec3(0.0f));
    droneRotations_.push_back(d ? d->transform().localRotation() : glm::quat(1, 0, 0, 0));
  }
  for (const eng::ObjectRef& c : droneCameras)
    cameraRotations_.push_back(c ? c->transform().localRotation() : glm::quat(1, 0, 0, 0));
  showMenu();
}

void DroneMenu::showMenu() {
  showAll(menuButtons, true);
  for (const auto* group : {&gameButtons, &drones, &bases, &landingZones}) showAll(*group, false);
}

// Shows the chosen entries without hiding others, so it counts on showMenu() having run since the
// last choice; otherwise two drones would be visible.
void DroneMenu::select(std::size_t drone) {
  showAll(menuButtons, false);
  for (const auto* group : {&gameButtons, &drones, &bases, &landingZones}) showOne(*group, drone);
}

void DroneMenu::SelectionMenu() {
  showMenu();
  // Bounded by both lists, because the public one may have changed in length since Awake saved the
  // poses.
  for (std::size_t i = 0; i < drones.size() && i < dronePositions_.size(); ++i)
    if (drones[i]) {
      drones[i]->transform().setLocalPosition(dronePositions_[i]);
      drones[i]->transform().setLocalRotation(droneRotations_[i]);
    }
  for (std::size_t i = 0; i < droneCameras.size() && i < cameraRotations_.size(); ++i)
    if (droneCameras[i]) droneCameras[i]->transform().setLocalRotation(cameraRotations_[i]);
  if (eng::ObjectRef cube = eng::find(kCubeName)) eng::destroy(cube);
  // These two flags are static and don't reset with the objects in the scene, so they are cleared
  // by hand for the next game.
  Spawner::startTimer = false;
  Timer::timeFinished = false;
}

REGISTER_COMPONENT(DroneMenu, field("menuButtons", &DroneMenu::menuButtons),
                   field("gameButtons", &DroneMenu::gameButtons),
                   field("drones", &DroneMenu::drones), field("bases", &DroneMenu::bases),
                   field("landingZones", &DroneMenu::landingZones),
                   field("droneCameras", &DroneMenu::droneCameras),
                   handler("Drone1Selected", &DroneMenu::Drone1Selected),
                   handler("Drone2Selected", &DroneMenu::Drone2Selected),
                   handler("Drone3Selected", &DroneMenu::Drone3Selected),
                   handler("SelectionMenu", &DroneMenu::SelectionMenu))

}  // namespace arbook
