#include "platform/ui/UICenterOnClick.h"

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UICenterOnChild.h"

namespace arbook::ui {

UICenterOnChild* UICenterOnClick::centring() const {
  for (eng::Transform* at = transform().parent(); at; at = at->parent())
    if (auto* c = at->sceneObject().getComponent<UICenterOnChild>()) return c;
  return nullptr;
}

void UICenterOnClick::OnClick() {
  if (!isActiveAndEnabled()) return;
  if (UICenterOnChild* c = centring()) c->centerOn(transform());
}

REGISTER_COMPONENT(UICenterOnClick, handler("OnClick", &UICenterOnClick::OnClick))

}  // namespace arbook::ui
