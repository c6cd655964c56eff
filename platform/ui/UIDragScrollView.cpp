/*
 * Forwards presses and drags on a collider to a scroll view, remembering whether a press is held
 * so that each press passed on can be matched by a release.
 */
#include "platform/ui/UIDragScrollView.h"

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UIScrollView.h"

namespace arbook::ui {

UIScrollView* UIDragScrollView::target() const {
  if (UIScrollView* s = scrollView.get()) return s;
  return getComponentInParent<UIScrollView>();
}

void UIDragScrollView::OnPress(bool isPressed) {
  UIScrollView* s = target();
  if (!s) return;
  // A disabled forwarder still lets go of a press it passed on.
  if (!enabled() && !(pressing_ && !isPressed)) return;
  pressing_ = isPressed;
  s->press(isPressed);
}

void UIDragScrollView::OnDrag(glm::vec2 delta) {
  if (!enabled()) return;
  if (UIScrollView* s = target()) s->drag(delta);
}

void UIDragScrollView::OnDisable() {
  // Disabled in the middle of a press, it sends the release now, since the view would otherwise
  // stay pressed; the finger's real release is then ignored.
  if (pressing_)
    if (UIScrollView* s = target()) s->press(false);
  pressing_ = false;
}

REGISTER_COMPONENT(UIDragScrollView, field("scrollView", &UIDragScrollView::scrollView),
                   handler("OnPress", &UIDragScrollView::OnPress),
                   handler("OnDrag", &UIDragScrollView::OnDrag))

}  // namespace arbook::ui
