// In a creature scene: hides the activity indicator the marker loader showed, and puts the main
// camera back at the origin.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

namespace arbook {

class ResetCamera : public eng::Component {
 public:
  eng::ObjectRef ARCamera;

  void Awake() override;
  void Start() override;
};

}  // namespace arbook
