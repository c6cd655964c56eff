#include "battle/GameController.h"

#include "app/shared/ConstantKey.h"
#include "app/shared/Pause.h"
#include "audio/AudioLogic.h"
#include "battle/AbstractBrain.h"
#include "battle/AbstractCharacter.h"
#include "battle/GUIController.h"
#include "battle/OrbUtility.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/StoredSettings.h"
#include "platform/engine/Time.h"
#include "platform/net/NetworkSystem.h"

namespace arbook {

using OrbUtilities::OrbUtility;

void GameController::Awake() {
  eng::Time::setTargetFrameRate(kTargetFrameRate);
}

void GameController::SetPlayer(AbstractCharacter& character) {
  const bool first = character.parameters().playerNumber == 1;
  eng::Ref<AbstractCharacter>& slot = first ? player1 : player2;
  eng::Ref<AbstractCharacter>& listened = first ? listened1_ : listened2_;
  eng::SubscriptionId& subscription = first ? death1_ : death2_;
  if (AbstractCharacter* previous = listened.get()) previous->onDeath.remove(subscription);
  slot = eng::Ref<AbstractCharacter>(&character);
  listened = slot;
  subscription = character.onDeath.add([this](AbstractCharacter& dead) { EndGame(dead); });
}

void GameController::stopListening() {
  if (AbstractCharacter* c = listened1_.get()) c->onDeath.remove(death1_);
  if (AbstractCharacter* c = listened2_.get()) c->onDeath.remove(death2_);
  listened1_ = listened2_ = {};
  death1_ = death2_ = 0;
}

void GameController::EndGame(AbstractCharacter& character) {
  stopListening();
  const int winner = player1.get() == &character ? 2 : 1;
  sendFinishGame(winner);
}

void GameController::sendFinishGame(int winner) {
  // To every device, kept for late joiners; this device runs it as well.
  rpc(ConstantKey::RFC_FinishGame, eng::net::Target::AllSaved, winner);
}

// In a LAN match both devices see the defeat and both announce it, so the end arrives twice (and
// an abort may cross a defeat). The server relays calls in one order to every device, so keeping
// the first makes both devices agree on the winner.
void GameController::RFC_FinishGame(int playerWinner) {
  stopListening();
  if (finishing_) {
    eng::Log::info("RFC_FinishGame " + std::to_string(playerWinner) +
                   " ignored: the match is already finishing");
    return;
  }
  finishing_ = true;
  eng::Ref<AbstractCharacter> winner = playerWinner == 1 ? player1 : player2;
  eng::Ref<AbstractCharacter> loser = playerWinner == 1 ? player2 : player1;
  if (AbstractCharacter* w = winner.get())
    eng::Settings::setString(ConstantKey::PP_Winner, w->parameters().ToJsonText());
  if (AbstractCharacter* l = loser.get())
    eng::Settings::setString(ConstantKey::PP_Loser, l->parameters().ToJsonText());
  startRoutine(finish(winner, loser));
}

eng::Routine GameController::finish(eng::Ref<AbstractCharacter> winner,
                                    eng::Ref<AbstractCharacter> loser) {
  co_await OrbUtility::WaitForRealSeconds(1.5f);
  if (AbstractCharacter* w = winner.get())
    if (AbstractBrain* mind = w->brain.get()) mind->Winning();
  // The match's heads-up layer (if it has one; none is made for it) opens its finish panel on the
  // stored result while the winner roars.
  if (auto* hud = eng::engine().findObjectOfType<GUIController>(); hud && winner && loser)
    hud->FinishGame(winner->parameters(), loser->parameters());
  co_await OrbUtility::WaitForRealSeconds(3.0f);
  AudioLogic::StopChannel(Channel::Fx, 0.7f);
  if (isHost()) co_await OrbUtility::WaitForRealSeconds(0.5f);
  co_await OrbUtility::WaitForRealSeconds(0.2f);
  eng::engine().loadScene(ConstantKey::S_FinishLevel);
}

int GameController::OtherPlayerCount() const {
  return eng::net::network().otherPlayerCount();
}

bool GameController::OwnsPlayer1() const {
  const AbstractCharacter* first = player1.get();
  const AbstractBrain* mind = first ? first->brain.get() : nullptr;
  return mind && mind->isOwner();
}

void GameController::AbortMatch() {
  const int others = OtherPlayerCount();
  eng::Log::info("AbortMatch other players in the channel: " + std::to_string(others));
  if (others == 0) {
    if (Pause::isPaused) Pause::ResetPause();
    if (eng::engine().activeSceneName() != ConstantKey::S_ServerMenu)
      eng::engine().loadScene(ConstantKey::S_FinishLevel);
    return;
  }
  sendFinishGame(OwnsPlayer1() ? 2 : 1);  // the one who leaves loses
  eng::Log::info("Abort Match SafeExit sent!");
}

REGISTER_COMPONENT_DERIVED(
    GameController, NetworkedBehaviour, field("player1", &GameController::player1),
    field("player2", &GameController::player2), field("timer", &GameController::timer),
    field("duration", &GameController::duration), field("oldTimer", &GameController::oldTimer),
    field("endMatch", &GameController::endMatch),
    handler("RFC_FinishGame", &GameController::RFC_FinishGame),
    handler("AbortMatch", &GameController::AbortMatch),
    remoteCall(ConstantKey::RFC_FinishGame, "RFC_FinishGame", &GameController::RFC_FinishGame))

}  // namespace arbook
