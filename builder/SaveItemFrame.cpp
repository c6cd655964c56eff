#include "builder/SaveItemFrame.h"

#include "builder/ItemFrame.h"
#include "builder/SaveSlotReader.h"
#include "platform/engine/Registry.h"

namespace arbook {

nlohmann::ordered_json SaveItemFrame::ToJSON() const {
  nlohmann::ordered_json j = SaveItem::ToJSON();
  const ItemFrame* frame = getComponent<ItemFrame>();
  j["color"] = colorToJson(frame ? frame->color : ItemFrame::defaultFrameColor);
  return j;
}

void SaveItemFrame::FromJSON(const nlohmann::json& json) {
  SaveItem::FromJSON(json);
  if (!json.is_object()) return;
  eng::Color color = ItemFrame::defaultFrameColor;
  if (!readSlotColor(json, "color", color, skipped_)) return;
  if (ItemFrame* frame = getComponent<ItemFrame>()) frame->SetColorFrame(color);
}

REGISTER_COMPONENT_DERIVED(SaveItemFrame, SaveItem);

}  // namespace arbook
