#pragma once
// A component's subscription to the native alerts' button event: listen() when enabled, stop()
// when disabled. Every subscriber hears every pressed title and keeps only its own.
#include <functional>
#include <string>

#include "platform/engine/Event.h"

namespace arbook {

class AlertButtonListener {
 public:
  void listen(std::function<void(const std::string&)> onPressed);
  void stop();

 private:
  eng::SubscriptionId id_ = 0;
};

}  // namespace arbook
