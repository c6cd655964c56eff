#pragma once
// The diet panel: the creature's picture and icon and one icon per stored diet entry.
#include "platform/engine/Component.h"

namespace arbook {

class DietController : public eng::Component {
 public:
  void OnDiet();
};

}  // namespace arbook
