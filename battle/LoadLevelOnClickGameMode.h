#pragma once
// The play button of the character screen: its click asks the game-mode singleton for the scene of
// the current mode, remembers it in `levelName` and, while this component is enabled, fades out
// and loads it. A disabled button still records the scene but loads nothing.
#include <string>

#include "platform/engine/Component.h"

namespace arbook {

class LoadLevelOnClickGameMode : public eng::Component {
 public:
  std::string levelName;

  void OnClick();
};

}  // namespace arbook
