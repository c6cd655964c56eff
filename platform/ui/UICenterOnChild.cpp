/*
 * Finds the child nearest the middle of the scroll view's clip region and springs the view until
 * that child sits there. Both the end of a drag and the component's start lead through recenter()
 * to centerOn(), which can also be called directly. Without a scroll view or its panel, nothing
 * moves.
 */
#include "platform/ui/UICenterOnChild.h"

#include <limits>

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollView.h"

namespace arbook::ui {

namespace {

glm::vec3 windowCentre(const UIPanel& panel) {
  glm::vec4 r = panel.finalClipRegion();
  return panel.transform().transformPoint({r.x, r.y, 0.0f});
}

}  // namespace

UIScrollView* UICenterOnChild::scrollView() const {
  return getComponentInParent<UIScrollView>();
}

void UICenterOnChild::recenter() {
  UIScrollView* view = scrollView();
  UIPanel* panel = view ? view->panel() : nullptr;
  if (!panel) return;
  glm::vec3 centre = windowCentre(*panel);
  eng::Transform* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (eng::Transform* child : transform().children()) {
    if (!child->sceneObject().activeInHierarchy()) continue;
    // Only the distance across the plane counts, not z. With the strict comparison below, the
    // first of two equally near children wins.
    float d = glm::length(glm::vec2(child->position() - centre));
    if (d < best) {
      best = d;
      nearest = child;
    }
  }
  if (nearest) centerOn(*nearest);
}

void UICenterOnChild::centerOn(eng::Transform& target) {
  UIScrollView* view = scrollView();
  UIPanel* panel = view ? view->panel() : nullptr;
  if (!panel) return;
  glm::vec3 worldOffset = windowCentre(*panel) - target.position();
  const eng::Transform* parent = view->transform().parent();
  // The view's local position is measured in its parent's space, so the offset is taken there. The
  // w of 0 keeps the parent's translation out, since this is a direction: under a parent scaled by
  // 0.01, a world offset of 0.5 becomes 50.
  glm::vec3 offset =
      parent ? glm::vec3(parent->worldToLocalMatrix() * glm::vec4(worldOffset, 0.0f)) : worldOffset;
  if (view->movement == Movement::Horizontal) offset.y = 0;
  if (view->movement == Movement::Vertical) offset.x = 0;
  offset.z = 0;
  view->currentMomentum = glm::vec3(0.0f);
  // Has to be compared before centered_ is overwritten; centring the same child again springs the
  // view but raises no onCenter.
  bool changed = !(centered_ == target.sceneObject().ref());
  centered_ = target.sceneObject().ref();
  // The spring may arrive after this component is gone, so the callback holds a reference it can
  // check instead of a bare pointer.
  eng::Ref<UICenterOnChild> self(this);
  view->springTo(view->transform().localPosition() + offset, springStrength, [self] {
    if (UICenterOnChild* me = self.get()) me->onFinished.execute();
  });
  if (changed) onCenter.raise(centered_);
}

void UICenterOnChild::OnEnable() {
  if (UIScrollView* view = scrollView()) {
    // Remembers the view subscribed to, so that OnDisable unsubscribes from the same one even if
    // the parents have changed since.
    subscribedTo_ = view;
    dragFinished_ = view->onDragFinished.add([this] { recenter(); });
    // On the first enable Start() does the centring; later enables do it here.
    if (started_) recenter();
  }
}

void UICenterOnChild::Start() {
  started_ = true;
  recenter();
}

void UICenterOnChild::OnDisable() {
  if (UIScrollView* view = subscribedTo_.get()) view->onDragFinished.remove(dragFinished_);
  subscribedTo_.reset();
}

REGISTER_COMPONENT(UICenterOnChild, field("springStrength", &UICenterOnChild::springStrength),
                   field("onFinished", &UICenterOnChild::onFinished),
                   handler("Recenter", &UICenterOnChild::recenter))

}  // namespace arbook::ui
