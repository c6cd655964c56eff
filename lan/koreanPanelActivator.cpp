/*
 * Changes the server panel once, in Awake, when the device language is not Korean. The panel's own
 * texture component is destroyed, and the table, if one is set, gets fixed dimensions and absolute
 * anchor offsets; on a Korean device nothing is touched.
 */
#include "lan/koreanPanelActivator.h"

#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UITexture.h"

namespace arbook {

void koreanPanelActivator::Awake() {
  if (eng::Device::language() == "Korean") return;
  if (auto* texture = sceneObject().getComponent<ui::UITexture>()) eng::destroy(texture);
  ui::UIWidget* table = serverTable.get();
  if (!table) return;
  table->setDimensions(kTableWidth, kTableHeight);
  table->leftAnchor.absolute = kLeft;
  table->rightAnchor.absolute = kRight;
  table->bottomAnchor.absolute = kBottom;
  table->topAnchor.absolute = kTop;
}

REGISTER_COMPONENT(koreanPanelActivator, field("serverTable", &koreanPanelActivator::serverTable))

}  // namespace arbook
