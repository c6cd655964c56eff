#pragma once
// One heart of the lifespan row: once started its outline fills over ten frames, then its filling
// rises one twelfth a frame up to (months + 1) twelfths, and it rests until reset.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UISprite.h"

namespace arbook {

class HearthFiller : public eng::Component {
 public:
  eng::Ref<ui::UISprite> outline;
  eng::Ref<ui::UISprite> filling;
  bool isStarted = false;
  bool isFinihed = false;
  float amount = 0;
  float fillingAmount = 0;
  float months = 12;

  void Awake() override;
  void Update() override;
  void OnResetHearth();

 private:
  void fill();
};

}  // namespace arbook
