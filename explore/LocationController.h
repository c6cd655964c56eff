#pragma once
// The location panel: a flat world map that zooms from the current creature's area (the stored
// location position and scale) to the panel centre, with the creature's map caption.
#include "platform/engine/Component.h"

namespace arbook {

class LocationController : public eng::Component {
 public:
  void OnLocation();
};

}  // namespace arbook
