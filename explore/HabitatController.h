#pragma once
// The habitat panel: the creature's picture and icon, placed and turned as its record says, and one
// icon per stored habitat.
#include "platform/engine/Component.h"

namespace arbook {

class HabitatController : public eng::Component {
 public:
  void OnHabitat();
};

}  // namespace arbook
