#pragma once
// A weight dial: once started, the needle turns from the top by grams / maxValue of a full turn
// (smoothly, over about smoothTime) and the sprite fills by the same fraction. Until then it rests
// at its start position.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UISprite.h"

namespace arbook {

class ScaleFiller : public eng::Component {
 public:
  eng::Ref<ui::UISprite> filler;
  float grams = 0;
  float maxValue = 150;
  float smoothTime = 0.3f;
  float yVelocity = 0;
  float limit = 0;
  float value = 0;
  bool isArrived = false;

  void Awake() override;
  void Update() override;
  void OnScale() { isArrived = true; }
  void OnScaleBack();
};

}  // namespace arbook
