/*
 * Shows a stored match result once. Start lifts a pause that is still on, takes both records out
 * of the settings, parses them and hands each to one of the two panels. The records are those
 * GameController stores when a match ends.
 */
#include "battle/FinishPanelGUI.h"

#include "app/shared/ConstantKey.h"
#include "app/shared/Pause.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/StoredSettings.h"
#include "platform/engine/Time.h"

namespace arbook {

void FinishPanelGUI::Awake() {
  eng::Time::setTargetFrameRate(kTargetFrameRate);
}

void FinishPanelGUI::Start() {
  if (Pause::isPaused) {
    eng::Log::info("FinishpanelGui reset pause!");
    Pause::ResetPause();
  }
  const std::string won = eng::Settings::getString(ConstantKey::PP_Winner);
  const std::string lost = eng::Settings::getString(ConstantKey::PP_Loser);
  // The texts are already held in local strings, so the keys can go before parsing, and a later
  // visit does not find this result again.
  eng::Settings::deleteKey(ConstantKey::PP_Winner);
  eng::Settings::deleteKey(ConstantKey::PP_Loser);
  winner = Parameters::FromJsonDocument(won);
  loser = Parameters::FromJsonDocument(lost);
  // The winner's number alone decides, so the two take opposite slots: 1 puts the winner on p1,
  // and a different number puts the winner on p2.
  DisplayCharacterSpecsFinalGUI* winnerPanel = winner.playerNumber == 1 ? p1.get() : p2.get();
  DisplayCharacterSpecsFinalGUI* loserPanel = winner.playerNumber == 1 ? p2.get() : p1.get();
  if (winnerPanel) winnerPanel->SetCharacterSpec(winner, true);
  if (loserPanel) loserPanel->SetCharacterSpec(loser, false);
}

void FinishPanelGUI::BackToMenu() {
  eng::engine().loadScene(ConstantKey::S_ServerMenu);
}

REGISTER_COMPONENT(FinishPanelGUI, field("p1", &FinishPanelGUI::p1),
                   field("p2", &FinishPanelGUI::p2), field("winner", &FinishPanelGUI::winner),
                   field("loser", &FinishPanelGUI::loser),
                   handler("BackToMenu", &FinishPanelGUI::BackToMenu))

}  // namespace arbook
