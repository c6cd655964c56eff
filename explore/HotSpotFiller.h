#pragma once
// A hot spot label's background: fills step by step each physics step while started and empties
// at twice the rate when stopped; the label text scales in once the fill passes 0.8.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UISprite.h"

namespace arbook {

class HotSpotFiller : public eng::Component {
 public:
  eng::Ref<ui::UISprite> filler;
  bool isStarted = false;
  float value = 0.01f;
  float speed = 1;
  eng::Ref<ui::TweenScale> textScale;

  void Awake() override;
  void FixedUpdate() override;
  void StartFiller(bool start) { isStarted = start; }
};

}  // namespace arbook
