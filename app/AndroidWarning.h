#pragma once
// The one-time AR warning: at the first start only (the stored marker "ARWarning"), an alert
// "arwarning" / "arwarningmessage" with the button "dismiss".
#include <string>

#include "platform/engine/Component.h"

namespace arbook {

class AndroidWarning : public eng::Component {
 public:
  std::string arwarning;
  std::string arwarningmessage;
  std::string dismiss;

  static constexpr const char* kShownKey = "ARWarning";

  void Awake() override;
  void Start() override;
};

}  // namespace arbook
