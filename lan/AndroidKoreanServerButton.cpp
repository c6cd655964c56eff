/*
 * At start, on a device whose language is "Korean", empties the label on the same object if it
 * holds exactly the placeholder at that moment; any other text, or an object without a label, is
 * left alone.
 */
#include "lan/AndroidKoreanServerButton.h"

#include "platform/engine/Device.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UILabel.h"

namespace arbook {

void AndroidKoreanServerButton::Start() {
  if (eng::Device::language() != "Korean") return;
  if (auto* label = sceneObject().getComponent<ui::UILabel>())
    if (label->text == kUnknownLabel) label->setText("");
}

REGISTER_COMPONENT(AndroidKoreanServerButton,
                   field("unknownDevice", &AndroidKoreanServerButton::unknownDevice),
                   field("tapHere", &AndroidKoreanServerButton::tapHere))

}  // namespace arbook
