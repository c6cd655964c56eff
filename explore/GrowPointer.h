#pragma once
// A location pointer of the globe: while `isGrowing` its scale tween plays forward and the halo
// shows once the pointer is almost full size; otherwise it shrinks back and the halo hides.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/TweenScale.h"

namespace arbook {

class GrowPointer : public eng::Component {
 public:
  bool isGrowing = false;
  eng::ObjectRef Halo;
  eng::Ref<ui::TweenScale> pointScale;

  void Awake() override;
  void Update() override;
};

}  // namespace arbook
