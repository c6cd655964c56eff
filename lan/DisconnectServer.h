#pragma once
// Stops this device's server, if one runs, when its screen opens (the server of a finished match
// must not linger and be offered to others).
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace arbook {

class DisconnectServer : public eng::Component {
 public:
  static constexpr float kSettleSeconds = 0.1f;

  void Start() override;

 private:
  eng::Routine stopServer();
};

}  // namespace arbook
