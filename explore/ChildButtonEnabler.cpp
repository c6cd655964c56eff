/*
 * Goes through the buttons below this object and compares each with the centred object of its own
 * nearest UICenterOnChild, then sets its state and colour together. A button with no such list
 * above it counts as not centred.
 */
#include "explore/ChildButtonEnabler.h"

#include "explore/ExploreButtons.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UICenterOnChild.h"

namespace arbook {

void ChildButtonEnabler::OnTapButton() {
  for (ui::UIButton* button : sceneObject().getComponentsInChildren<ui::UIButton>(true)) {
    auto* center = button->sceneObject().getComponentInParent<ui::UICenterOnChild>(true);
    bool centred = center && center->centeredObject() == eng::ObjectRef(button->sceneObject());
    ExploreButtons::set(*button, !centred, centred ? eng::Color(0, 0, 0, 1) : eng::Color(1.0f));
  }
}

REGISTER_COMPONENT(ChildButtonEnabler, handler("OnTapButton", &ChildButtonEnabler::OnTapButton))

}  // namespace arbook
