#pragma once
// A battle character of the LAN match. Each device creates its own character and the copy of the
// opponent's: the host's character is player 1 and the joiner's player 2 on both devices. The
// copy of the other device's character is named "isRemote"; the own one carries this device's
// player id as its name.
#include "battle/Character.h"
#include "platform/engine/Routine.h"

namespace arbook {

class CharacterLANAR : public Character {
 public:
  static constexpr float kStandHeight = 0.01f;
  static constexpr const char* kRemoteName = "isRemote";

  bool isRemote = false;

  void Born() override;

  // 1 for the host's character, 2 for the joiner's, on either device.
  int PlayerNumberByOwnership() const;
  bool isOwned() const;

 private:
  eng::Routine fileWithGameController();
  void nameByOwnership();
  void showHealthBar();
};

}  // namespace arbook
