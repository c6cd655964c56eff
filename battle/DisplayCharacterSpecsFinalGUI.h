#pragma once
// A stats panel of the result screen: half a second after it is filled it grows a little and turns
// green for the winner, shrinks a little and turns red for the loser.
#include "battle/DisplayCharacterSpecs.h"
#include "platform/ui/TweenScale.h"

namespace arbook {

class DisplayCharacterSpecsFinalGUI : public DisplayCharacterSpecs {
 public:
  static constexpr float kWinnerScale = 1.04f;
  static constexpr float kLoserScale = 0.96f;

  eng::Ref<ui::TweenScale> tweenPanel;
  eng::ObjectRef charNameTexture;
  eng::ObjectRef bg;
  bool isWinner = false;

  using DisplayCharacterSpecs::SetCharacterSpec;  // the plain fill stays callable
  void SetCharacterSpec(const Parameters& character, bool winner);

 private:
  eng::Routine present(bool winner);
};

}  // namespace arbook
