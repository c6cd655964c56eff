#include "ar/lightSwitch.h"

#include "ar/ArSeams.h"
#include "platform/engine/Registry.h"

namespace arbook {

void lightSwitch::Start() {
  startRoutine(blink());
}

eng::Routine lightSwitch::blink() {
  for (;;) {
    ar_seams::setMainTexture(GreenLight, Green);
    ar_seams::setMainTexture(RedLight, DarkRed);
    co_await eng::waitSeconds(0.5);
    ar_seams::setMainTexture(GreenLight, DarkGreen);
    ar_seams::setMainTexture(RedLight, Red);
    co_await eng::waitSeconds(0.5);
  }
}

REGISTER_COMPONENT(lightSwitch, field("GreenLight", &lightSwitch::GreenLight),
                   field("RedLight", &lightSwitch::RedLight), field("Red", &lightSwitch::Red),
                   field("DarkRed", &lightSwitch::DarkRed), field("Green", &lightSwitch::Green),
                   field("DarkGreen", &lightSwitch::DarkGreen));

}  // namespace arbook
