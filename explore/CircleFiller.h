#pragma once
// A ring decoration of the explore view that fills over `speed` frames, 2.3 s after a start, and
// empties 2 s after a reset. Start and reset do not cancel each other: the later to take effect
// decides.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UISprite.h"

namespace arbook {

class CircleFiller : public eng::Component {
 public:
  eng::Ref<ui::UISprite> circle;
  bool isStarted = false;
  float value = 0;
  float speed = 22;

  void Awake() override;
  void Update() override;
  void OnStartCircle();
  void OnResetCircle();

 private:
  eng::Routine startLater();
  eng::Routine resetLater();
};

}  // namespace arbook
