/*
 * Adds a picture path and a frame colour to the base element, both taken from the ItemFrame on the
 * same object. Writing runs the base first and appends these two, while reading wraps the base
 * call between picture and colour. Without an ItemFrame the base fields are still written and
 * read.
 */
#include "builder/SaveItemFrame.h"

#include "builder/ItemFrame.h"
#include "builder/SaveSlotReader.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Resources.h"

namespace arbook {

nlohmann::ordered_json SaveItemFrame::ToJSON() const {
  nlohmann::ordered_json j = SaveItem::ToJSON();
  const ItemFrame* frame = getComponent<ItemFrame>();
  if (frame && !frame->texturePath.empty()) j["picture"] = frame->texturePath;
  j["color"] = colorToJson(frame ? frame->color : ItemFrame::defaultFrameColor);
  return j;
}

void SaveItemFrame::FromJSON(const nlohmann::json& json) {
  if (!json.is_object()) return;
  // The picture first: showing it sizes the object, which the saved pose then overrides.
  if (auto picture = json.find("picture"); picture != json.end()) {
    ItemFrame* frame = getComponent<ItemFrame>();
    if (picture->is_string() && frame) {
      const std::string path = picture->get<std::string>();
      frame->SetItem(eng::Resources::loadTexture(path), path);
    } else if (!picture->is_string()) {
      skipped_.push_back("\"picture\" is not a text: " + picture->dump());
    }
  }
  SaveItem::FromJSON(json);
  eng::Color color = ItemFrame::defaultFrameColor;
  // A missing or unreadable colour returns here, so the frame keeps the colour it has and the
  // default is not applied.
  if (!readSlotColor(json, "color", color, skipped_)) return;
  if (ItemFrame* frame = getComponent<ItemFrame>()) frame->SetColorFrame(color);
}

REGISTER_COMPONENT_DERIVED(SaveItemFrame, SaveItem);

}  // namespace arbook
