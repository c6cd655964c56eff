#pragma once
// Places the reader's chosen character alone on the page (the snapshot mode): made from its
// template at this object's pose, with a wider, longer sight that also sees the camera's layers.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace arbook {

class Character;

class SinglePlayerController : public eng::Component {
 public:
  static constexpr float kFieldOfView = 115;
  static constexpr float kViewRange = 20;

  int cameraMaskLayer = 0;  // layer mask
  bool isFirstRun = true;

  void Start() override;
  // Hooks of the match scene's tracking and leaving; a lone character needs none of them.
  void OnTrackingFound() {}
  void OnTrackingLost() {}
  void AbortMatch() {}

  Character* spawned() const;

 private:
  eng::ObjectRef spawned_;
};

}  // namespace arbook
