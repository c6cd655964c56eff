#pragma once
// The battle character of a customised model: born as any battle character is, with nothing added,
// so a customised object can take part in the battle scenes (its wings decide whether it can fly).
#include "battle/AbstractCharacter.h"

namespace arbook {

class CharacterCustomize : public AbstractCharacter {
 public:
  void Born() override;
};

}  // namespace arbook
