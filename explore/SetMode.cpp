/*
 * Passes the button's mode to the ZoomPitch found on creation, which takes it as text.
 */
#include "explore/SetMode.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"

namespace arbook {

// The names come from the enum's registered entries. A value outside them is returned as its
// number, so 7 gives "7".
std::string SetMode::modeName(SelectMode mode) {
  for (const auto& [name, member] : eng::EnumTraits<SelectMode>::entries)
    if (member == mode) return name;
  return std::to_string(static_cast<int>(mode));
}

void SetMode::Awake() {
  zoomPitch_ = eng::findObjectOfType<ZoomPitch>(true);
}

void SetMode::SwitchtMode() {
  if (ZoomPitch* zoom = zoomPitch_.get()) zoom->SetDefaultPosition(modeName(selectMode));
}

REGISTER_COMPONENT(SetMode, field("selectMode", &SetMode::selectMode),
                   handler("SwitchtMode", &SetMode::SwitchtMode))

}  // namespace arbook
