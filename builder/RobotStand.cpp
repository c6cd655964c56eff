#include "builder/RobotStand.h"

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
  t.setLocalPosition(glm::vec3(0.0f));
  t.setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (!robot->getComponent<CombineAndAtlas>()) robot->sceneObject().addComponent<CombineAndAtlas>();
}

REGISTER_COMPONENT(RobotStand);

}  // namespace arbook
