#pragma once
// The maker's logo button: opens the studio logo scene.
#include "platform/engine/Component.h"

namespace arbook {

class VTLogoController : public eng::Component {
 public:
  static constexpr const char* kStudioLogoScene = "cobaltFern";
  void OnVantrel();
};

}  // namespace arbook
