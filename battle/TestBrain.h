#pragma once
// A brain without controls that replays the move and the button values set on its object.
#include <glm/glm.hpp>

#include "battle/CharacterBrain.h"

namespace arbook {

class TestBrain : public CharacterBrain {
 public:
  glm::vec3 moveInput{0.0f};
  bool defend = false;
  bool attack = false;

  void InitInput() override { input = {}; }
  void GetInput() override;
};

}  // namespace arbook
