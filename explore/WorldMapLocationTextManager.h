#pragma once
// The globe's map caption: a sprite whose name says where the creature lives.
#include <string>

#include "platform/engine/Component.h"

namespace arbook {

class WorldMapLocationTextManager : public eng::Component {
 public:
  void OnSetWorldMapText(std::string location);
};

}  // namespace arbook
