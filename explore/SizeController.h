#pragma once
// The size panel: the creature's size picture and icon.
#include "platform/engine/Component.h"

namespace arbook {

class SizeController : public eng::Component {
 public:
  void OnSize();
};

}  // namespace arbook
