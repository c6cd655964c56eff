/*
 * Start launches a routine that waits and then sends "OnClick" to the object holding the Starter
 * component, so that object's own click handling does the work. An unset Starter means no press;
 * OnBack loads another scene at once.
 */
#include "lan/AutoConnectManager.h"

#include "app/shared/ConstantKey.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"

namespace arbook {

void AutoConnectManager::Start() {
  startRoutine(pressStarter());
}

eng::Routine AutoConnectManager::pressStarter() {
  co_await eng::waitSeconds(kPressDelay);
  if (eng::Component* starter = Starter.get()) starter->sceneObject().sendMessage("OnClick");
}

void AutoConnectManager::OnBack() {
  eng::engine().loadScene(ConstantKey::S_ServerMenu);
}

REGISTER_COMPONENT(AutoConnectManager, field("Starter", &AutoConnectManager::Starter),
                   handler("OnBack", &AutoConnectManager::OnBack))

}  // namespace arbook
