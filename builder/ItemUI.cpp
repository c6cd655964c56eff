/*
 * Loads a list entry's picture when it starts and hands its info record to the labels on request.
 */
#include "builder/ItemUI.h"

#include "platform/engine/Registry.h"
#include "platform/ui/UITexture.h"

namespace arbook {

void ItemUI::Start() {
  // With an empty path the texture stays as it was.
  if (auto* picture = getComponentInChildren<ui::UITexture>(true))
    if (!texturePath.empty()) picture->loadTexture(texturePath);
}

void ItemUI::ShowInfo() {
  if (InfoItemGUI* gui = infoGUI.get()) gui->SetData(info);
}

REGISTER_COMPONENT(ItemUI, field("texturePath", &ItemUI::texturePath), field("info", &ItemUI::info),
                   field("infoGUI", &ItemUI::infoGUI), handler("ShowInfo", &ItemUI::ShowInfo));

}  // namespace arbook
