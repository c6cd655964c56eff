#include "ar/lightSwitch.h"

#include <memory>

#include "platform/engine/Registry.h"
#include "platform/engine/Resources.h"

namespace arbook {
namespace {

// Every material is made writable (the store and scene data make them so); the lights change the
// shared one on purpose, as a renderer's own copy would blink alone.
void show(const eng::MaterialPtr& light, const std::string& texture) {
  if (!light) return;
  std::const_pointer_cast<eng::Material>(light)->setTexture(
      eng::Material::kMainTex, eng::Resources::loadTexture(texture), texture);
}

}  // namespace

void lightSwitch::Start() {
  startRoutine(blink());
}

eng::Routine lightSwitch::blink() {
  for (;;) {
    show(GreenLight, Green);
    show(RedLight, DarkRed);
    co_await eng::waitSeconds(0.5);
    show(GreenLight, DarkGreen);
    show(RedLight, Red);
    co_await eng::waitSeconds(0.5);
  }
}

REGISTER_COMPONENT(lightSwitch, field("GreenLight", &lightSwitch::GreenLight),
                   field("RedLight", &lightSwitch::RedLight), field("Red", &lightSwitch::Red),
                   field("DarkRed", &lightSwitch::DarkRed), field("Green", &lightSwitch::Green),
                   field("DarkGreen", &lightSwitch::DarkGreen));

}  // namespace arbook
