#pragma once
// The heads-up layer of a battle match: hidden when it starts, shown when asked, and it plays the
// finish panel's tween when the match is over.
#include "app/shared/OrbSingleton.h"
#include "battle/Parameters.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UILabel.h"

namespace arbook {

class GUIController : public OrbSingleton<GUIController> {
 public:
  eng::Ref<ui::UILabel> timer;
  eng::Ref<ui::Tween> tweenFinishPanel;

  void Init() override { EnableGUI(false); }
  void EnableGUI(bool enable) { sceneObject().setActive(enable); }
  void FinishGame(const Parameters& winner, const Parameters& loser);
};

}  // namespace arbook
