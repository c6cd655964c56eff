#pragma once
// The battle character of the templates: on death it first restores its walk speed (the injury
// slows it) and stops its head from following targets.
#include "battle/AbstractCharacter.h"

namespace arbook {

class Character : public AbstractCharacter {
 public:
  void Death() override;
};

}  // namespace arbook
