#pragma once
// Turns the fingers of each frame into widget events (the messages listed in UICamera.h). One per
// engine, owned by the UI system; UICamera's static queries read its state.
#include <map>
#include <optional>
#include <string_view>

#include "platform/engine/FieldCodec.h"
#include "platform/ui/UICamera.h"

namespace arbook::ui {

class UISystem;

class UIEventDispatcher {
 public:
  explicit UIEventDispatcher(UISystem& system) : system_(system) {}

  // Sends the events of this frame's fingers and of the hovering mouse.
  void process();
  std::optional<UIHit> pick(glm::vec2 screenPoint, bool uiOnly = false) const;

  UICamera* current = nullptr;
  const UITouch* currentTouch = nullptr;
  eng::ObjectRef hovered;
  eng::ObjectRef fallThrough;
  UIHit lastHit;

 private:
  void began(UITouch& touch);
  void moved(UITouch& touch);
  void lifted(UITouch& touch, bool cancelled);
  void hoverMouse();
  void updateUnderFinger(UITouch& touch);
  void send(eng::ObjectRef target, std::string_view message, const UITouch* touch,
            const eng::Json& args = eng::Json::array());
  float dragThreshold(const UITouch& touch) const;

  UISystem& system_;
  std::map<int, UITouch> touches_;
  eng::ObjectRef lastClicked_;
  double lastClickTime_ = -1e9;
  eng::ObjectRef mouseHover_;
  std::optional<glm::vec2> lastMouse_;
};

}  // namespace arbook::ui
