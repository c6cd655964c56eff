#pragma once
// Holds the group of characters of a scene together (scene data only).
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace arbook {

class CharacterPartyController : public eng::Component {
 public:
  std::vector<eng::ObjectRef> characterParty;
};

}  // namespace arbook
