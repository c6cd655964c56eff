// Two signal lights blinking in turn, half a second each: green lit with red dark, then green
// dark with red lit. The lights are materials: the component changes the shared materials
// themselves, so every renderer drawing with one of them blinks.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/render/Material.h"

namespace arbook {

class lightSwitch : public eng::Component {
 public:
  eng::MaterialPtr GreenLight, RedLight;       // scene data: material paths or descriptions
  std::string Red, DarkRed, Green, DarkGreen;  // texture resource paths

  void Start() override;

 private:
  eng::Routine blink();
};

}  // namespace arbook
