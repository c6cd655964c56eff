#pragma once
// The size factor of the creature in the life-size view, chosen by the scene's creature.
#include <string>

#include "platform/engine/Component.h"

namespace arbook {

class SetZoom : public eng::Component {
 public:
  float factor = 1;
  eng::ObjectRef player;  // the object tagged "Player", found on creation

  void Awake() override;
  void OnSetFactor(std::string currentInsect);
  void ChangeSize(float size);
};

}  // namespace arbook
