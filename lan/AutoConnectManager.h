#pragma once
// Presses the start control on the reader's behalf 3 s after the screen opens; its back button
// returns to the stick-insect scene.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace arbook {

class AutoConnectManager : public eng::Component {
 public:
  static constexpr float kPressDelay = 3.0f;

  eng::Ref<eng::Component> Starter;

  void Start() override;
  void OnBack();

 private:
  eng::Routine pressStarter();
};

}  // namespace arbook
