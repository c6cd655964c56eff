// Two signal lights blinking in turn, half a second each: green lit with red dark, then green
// dark with red lit.
#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace arbook {

class lightSwitch : public eng::Component {
 public:
  std::string GreenLight, RedLight;            // material names
  std::string Red, DarkRed, Green, DarkGreen;  // texture resource paths

  void Start() override;

 private:
  eng::Routine blink();
};

}  // namespace arbook
