#pragma once
// The result screen of a match: reads and consumes the stored winner and loser and shows each on
// the panel of its player number.
#include "battle/DisplayCharacterSpecsFinalGUI.h"
#include "battle/Parameters.h"

namespace arbook {

class FinishPanelGUI : public eng::Component {
 public:
  static constexpr int kTargetFrameRate = 30;

  eng::Ref<DisplayCharacterSpecsFinalGUI> p1;
  eng::Ref<DisplayCharacterSpecsFinalGUI> p2;
  Parameters winner;
  Parameters loser;

  void Awake() override;
  void Start() override;
  void BackToMenu();
};

}  // namespace arbook
