#pragma once
// Put beside a collider inside a scroll view (list entries, the list's background): presses and
// drags on it scroll the view. Its scroll view is the one given, or the nearest in its parents.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace arbook::ui {

class UIScrollView;

class UIDragScrollView : public eng::Component {
 public:
  eng::Ref<UIScrollView> scrollView;

  UIScrollView* target() const;
  void OnPress(bool isPressed);
  void OnDrag(glm::vec2 delta);
  void OnDisable() override;

 private:
  bool pressing_ = false;
};

}  // namespace arbook::ui
