#pragma once
// The end of a battle match: files the two characters by player number, hears the first death,
// announces the winner to every device, stores the result, lets the winner roar and leaves the
// match scene. The finishing waits run in real time, so a paused game still finishes.
//
// It is networked: each device runs its own, and the end of the match reaches every device as the
// saved remote call RFC_FinishGame on the controller's scene object (a NetworkedObject with a
// scene id), so a device that joins late still learns it.
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/net/NetworkedBehaviour.h"

namespace arbook {

class AbstractCharacter;

class GameController : public eng::net::NetworkedBehaviour {
 public:
  static constexpr int kTargetFrameRate = 60;

  eng::Ref<AbstractCharacter> player1;
  eng::Ref<AbstractCharacter> player2;
  float timer = 0;
  float duration = 90;
  float oldTimer = 0;
  bool endMatch = false;

  void Awake() override;
  void OnApplicationQuit() override { AbortMatch(); }

  void SetPlayer(AbstractCharacter& character);
  void EndGame(AbstractCharacter& character);
  void RFC_FinishGame(int playerWinner);
  void AbortMatch();

  // The players in the match's channel besides this device (0 in the offline room).
  int OtherPlayerCount() const;
  // Whether this device owns player 1's brain.
  bool OwnsPlayer1() const;

 private:
  void stopListening();
  void sendFinishGame(int winner);
  eng::Routine finish(eng::Ref<AbstractCharacter> winner, eng::Ref<AbstractCharacter> loser);

  eng::SubscriptionId death1_ = 0, death2_ = 0;
  eng::Ref<AbstractCharacter> listened1_, listened2_;
  bool finishing_ = false;
};

}  // namespace arbook
