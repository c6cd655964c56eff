/*
 * Puts the loaded robot on the stand at scene start and connects it to the on-screen controls.
 * Without a robot nothing happens; without a brain or controls it is placed but not connected.
 */
#include "builder/RobotStand.h"

#include "battle/CharacterBrain.h"
#include "battle/InputController.h"
#include "builder/CombineAndAtlas.h"
#include "builder/SaveItem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"

namespace arbook {

void RobotStand::Start() {
  SaveItem* robot = eng::findObjectOfType<SaveItem>(true);
  if (!robot) return;
  eng::Transform& t = robot->transform();
  t.setParent(&transform(), false);
  // Position and rotation from the slot are replaced here; the scale is not reset.
  t.setLocalPosition(glm::vec3(0.0f));
  t.setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (!robot->getComponent<CombineAndAtlas>()) robot->sceneObject().addComponent<CombineAndAtlas>();
  // The robot was born with the slot's load, possibly before the controls woke.
  auto* brain = robot->getComponent<CharacterBrain>();
  auto* controls = eng::findObjectOfType<InputController>();
  if (brain && controls) {
    // The input must be in place before InitInput is called.
    brain->input = eng::Ref<AbstractInputController>(controls);
    brain->InitInput();
  }
}

REGISTER_COMPONENT(RobotStand);

}  // namespace arbook
