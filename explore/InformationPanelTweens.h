#pragma once
// Switches the information panels: the panel whose name matches the pressed hexagonal button
// shows (its group-2 tweens play forward), every other panel hides, and the intro tweens of every
// panel replay 0.4 s later.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"

namespace arbook {

class InformationPanelTweens : public eng::Component {
 public:
  static constexpr int kPanelGroup = 2;

  std::vector<eng::Color> buttonColors{{1, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 1}};

  void OnInfoPanel(std::string name);

 private:
  eng::Routine replayIntro(eng::HandleId tween);
};

}  // namespace arbook
