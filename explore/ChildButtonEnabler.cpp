#include "explore/ChildButtonEnabler.h"

#include "explore/ExploreButtons.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Registry.h"
#include "platform/ui/UICenterOnChild.h"

namespace arbook {

void ChildButtonEnabler::OnTapButton() {
  for (ui::UIButton* button : gameObject().getComponentsInChildren<ui::UIButton>(true)) {
    auto* center = button->gameObject().getComponentInParent<ui::UICenterOnChild>(true);
    bool centred = center && center->centeredObject() == eng::ObjectRef(button->gameObject());
    ExploreButtons::set(*button, !centred, centred ? eng::Color(0, 0, 0, 1) : eng::Color(1.0f));
  }
}

REGISTER_COMPONENT(ChildButtonEnabler, handler("OnTapButton", &ChildButtonEnabler::OnTapButton))

}  // namespace arbook
