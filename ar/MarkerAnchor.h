// Keeps content with its anchor: moves toward the anchor's position and turns toward its
// rotation (only its turn about the world's Y axis with lockToWorldY), or rides on it as a child
// with lockToAnchor. The marker trackers point the anchor at the content they place.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

namespace arbook {

class MarkerAnchor : public eng::Component {
 public:
  eng::ObjectRef anchor;  // the anchor's scene object (its transform)
  bool lockToAnchor = false;
  bool lockToWorldY = false;

  void Start() override;
  void Update() override;

  // The part of a rotation that turns about the world's Y axis.
  static glm::quat yawOnly(glm::quat rotation);
};

}  // namespace arbook
