// Feeds arbitrary bytes to the save-slot reader as a damaged or hand-edited slot would reach it:
// every element it keeps must be a JSON object, a sound array of objects must be kept whole, and
// reading each field the builder reads must only report, never crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "builder/SaveSlotReader.h"
#include "platform/engine/JsonDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  arbook::SaveSlotContents slot = arbook::readSaveSlot(text);
  for (const nlohmann::json& element : slot.elements) {
    if (!element.is_object()) std::abort();
    std::vector<std::string> skipped;
    int index = 0;
    for (const char* key : {"body", "mane", "tail", "eyes", "mark", "horn", "wings"})
      arbook::readSlotInt(element, key, index, skipped);
    eng::Color color(0.0f);
    for (const char* key : {"bodyColor", "maneColor", "tailColor", "eyesColor", "markColor",
                            "hornColor", "wingsColor", "color"})
      if (arbook::readSlotColor(element, key, color, skipped))
        for (int i = 0; i < 4; ++i)
          if (!(color[i] >= 0.0f && color[i] <= 1.0f)) std::abort();
  }
  // A text that is a sound array of objects loses nothing.
  try {
    const nlohmann::json whole = eng::parseJsonDocument(text, "fuzz");
    if (whole.is_array()) {
      std::size_t objects = 0;
      for (const nlohmann::json& e : whole) objects += e.is_object() ? 1 : 0;
      if (objects != slot.elements.size()) std::abort();
    }
  } catch (const eng::JsonDocumentError&) {
  }
  return 0;
}
