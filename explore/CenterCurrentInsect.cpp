/*
 * Starts one delayed routine per button below this object. Each waits 0.3 seconds, and the one
 * whose object name equals the scene name without "_IAM" asks its parent list to centre on it.
 */
#include "explore/CenterCurrentInsect.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICenterOnChild.h"

namespace arbook {
namespace {

std::string sceneCreature() {
  std::string name = eng::engine().activeSceneName();
  // Searching from the start again also catches a match formed by the erasure: "_I_IAMAM" becomes
  // "_IAM" and then empty.
  for (auto at = name.find("_IAM"); at != std::string::npos; at = name.find("_IAM"))
    name.erase(at, 4);
  return name;
}

}  // namespace

void CenterCurrentInsect::Start() {
  for (ui::UIButton* button : sceneObject().getComponentsInChildren<ui::UIButton>(true))
    startRoutine(centreLater(button->sceneObject()));
}

eng::Routine CenterCurrentInsect::centreLater(eng::ObjectRef button) {
  co_await eng::waitSeconds(0.3);
  // Resolved only after the wait, because the button may be gone by then.
  eng::SceneObject* b = button.get();
  if (!b || b->name() != sceneCreature()) co_return;
  if (auto* center = b->getComponentInParent<ui::UICenterOnChild>(true))
    center->centerOn(b->transform());
}

REGISTER_COMPONENT(CenterCurrentInsect)

}  // namespace arbook
