#pragma once
// A server button's label on a Korean device: a device the network cannot name shows no text
// instead of "<unknown>".
#include <string>

#include "platform/engine/Component.h"

namespace arbook {

class AndroidKoreanServerButton : public eng::Component {
 public:
  static constexpr const char* kUnknownLabel = "<unknown>";

  std::string unknownDevice;
  std::string tapHere;

  void Start() override;
};

}  // namespace arbook
