#pragma once
// A match on one device: both characters are made from their templates at the two spawn points,
// numbered 1 and 2, steered by controls that play by themselves, filed with the scene's game
// controller and shown on the heads-up layer with their health bars.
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

  void Start() override;
  Character* player(int number) const;

 private:
  Character* spawn(const std::string& name, const eng::ObjectRef& at, int number, int seed);
  eng::ObjectRef players_[2];
};

}  // namespace arbook
