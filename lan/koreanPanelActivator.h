#pragma once
// The server panel keeps its Korean layout (a texture behind a narrower table) only on a Korean
// device; elsewhere the texture goes and the server table takes the common size and anchors.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UIWidget.h"

namespace arbook {

class koreanPanelActivator : public eng::Component {
 public:
  static constexpr int kTableWidth = 338, kTableHeight = 256;
  static constexpr float kLeft = 61, kRight = -81, kBottom = 188, kTop = -160;

  eng::Ref<ui::UIWidget> serverTable;

  void Awake() override;
};

}  // namespace arbook
