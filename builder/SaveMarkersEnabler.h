#pragma once
// Shows the scene's save markers (an object kept hidden in the design) when it is created.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace arbook {

class SaveMarkersEnabler : public eng::Component {
 public:
  eng::ObjectRef SaveMarkers;

  void Awake() override;
};

}  // namespace arbook
