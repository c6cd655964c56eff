#pragma once
// The cube game's clock: 60 seconds counted down while the game runs, shown with two decimals on
// three labels; at 0 the cube goes and "game over" shows.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UILabel.h"

namespace arbook {

inline constexpr const char* kCubeName = "Cube(Clone)";

class Timer : public eng::Component {
 public:
  static constexpr float kGameSeconds = 60;
  static inline float time = kGameSeconds;
  static inline bool timeFinished = false;

  std::vector<eng::Ref<ui::UILabel>> timeLabels;
  eng::ObjectRef gameOver;

  void BackPressed();

  void Awake() override;
  void Update() override;
};

}  // namespace arbook
