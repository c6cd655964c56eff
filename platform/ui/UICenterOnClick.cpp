/*
 * Passes a click on an entry to the UICenterOnChild found through its parents, giving the entry's
 * own transform as the one to centre.
 */
#include "platform/ui/UICenterOnClick.h"

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UICenterOnChild.h"

namespace arbook::ui {

void UICenterOnClick::OnClick() {
  if (!isActiveAndEnabled()) return;
  if (auto* c = getComponentInParent<UICenterOnChild>()) c->centerOn(transform());
}

REGISTER_COMPONENT(UICenterOnClick, handler("OnClick", &UICenterOnClick::OnClick))

}  // namespace arbook::ui
