#pragma once
// A match on one device: both characters are made from their templates at the two spawn points,
// numbered 1 and 2, steered by controls that play by themselves, filed with the scene's game
// controller and shown on the heads-up layer with their health bars.
//
// The match runs through the networking kit's offline room, like a LAN match with one player:
// the characters are networked objects made through the kit (this device owns and hosts both) and
// the end of the match is the same remote call. The room is entered on creation unless the device
// already has a session, and left again when the match scene goes.
#include <string>

#include "battle/HealthSlider.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace arbook {

class Character;

class SingleDeviceMatch : public eng::Component {
 public:
  std::string player1Character;  // empty: the reader's stored choice (or the default character)
  std::string player2Character = "Scorpion";
  eng::ObjectRef p1SpawnPoint;
  eng::ObjectRef p2SpawnPoint;
  int seed1 = 1;
  int seed2 = 2;
  eng::Ref<HealthSlider> healthBar1;
  eng::Ref<HealthSlider> healthBar2;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  Character* player(int number) const;

 private:
  Character* spawn(const std::string& name, const eng::ObjectRef& at, int number, int seed);
  eng::ObjectRef players_[2];
  eng::ObjectRef made_;  // what the creation function made last
  bool ownRoom_ = false;
};

}  // namespace arbook
