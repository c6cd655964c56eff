#pragma once
// Arrow buttons of a scrolling list: each gives the list a push to one side.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UIScrollView.h"

namespace arbook {

class scrollController : public eng::Component {
 public:
  eng::Ref<ui::UIScrollView> scrollView;
  float movement = 0.15f;

  void Awake() override;
  void OnRightSpin();
  void OnLeftSpin();
};

}  // namespace arbook
