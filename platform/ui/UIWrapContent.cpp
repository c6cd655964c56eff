/*
 * Keeps a short row of children centred on the panel's clip region by moving entries a whole row
 * length at a time. OnEnable() subscribes to the panel's clip moves, Start() lays the children out
 * and records them, and each clip move then runs wrapContent(). The recorded list is not refreshed
 * by wrapping, so sortAndReset() must run again after children are added or removed.
 */
#include "platform/ui/UIWrapContent.h"

#include <cmath>

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollView.h"

namespace arbook::ui {

bool UIWrapContent::horizontal() const {
  UIScrollView* view = getComponentInParent<UIScrollView>();
  return !view || view->movement != Movement::Vertical;
}

int UIWrapContent::realIndexOf(const eng::Transform& child) const {
  glm::vec3 p = child.localPosition();
  // Vertical rows grow downwards while y grows upwards, hence the sign: y = -200 with itemSize 100
  // is index 2.
  float along = horizontal() ? p.x : -p.y;
  return static_cast<int>(std::lround(along / static_cast<float>(itemSize)));
}

bool UIWrapContent::inRange(int realIndex) const {
  // Equal limits, as in the defaults 0 and 0, mean an endless row.
  return minIndex == maxIndex || (realIndex >= minIndex && realIndex <= maxIndex);
}

void UIWrapContent::sortAndReset() {
  children_.clear();
  for (eng::Transform* child : transform().children()) children_.push_back(child);
  const bool h = horizontal();
  for (std::size_t i = 0; i < children_.size(); ++i) {
    glm::vec3 p = children_[i]->localPosition();
    float at = static_cast<float>(i) * static_cast<float>(itemSize);
    if (h)
      p.x = at;
    else
      p.y = -at;
    children_[i]->setLocalPosition(p);
    onInitializeItem.raise(children_[i]->sceneObject().ref(), static_cast<int>(i),
                           realIndexOf(*children_[i]));
  }
  // Entries too far from the view's centre move now, and raise onInitializeItem a second time with
  // their new index.
  wrapContent();
}

void UIWrapContent::wrapContent() {
  UIPanel* panel = panel_.get();
  // A clip move before Start() finds no children and ends here. An itemSize of 0 would make the
  // step below 0, and the loop would never finish.
  if (!panel || children_.empty() || itemSize <= 0) return;
  const bool h = horizontal();
  const float size = static_cast<float>(itemSize);
  const float extents = size * static_cast<float>(children_.size()) * 0.5f;
  glm::vec4 r = panel->finalClipRegion();
  // The clip region's centre is in the panel's space, so it goes through world space into this
  // object's, where the children's positions are.
  glm::vec3 centre =
      transform().inverseTransformPoint(panel->transform().transformPoint({r.x, r.y, 0}));
  const float window = (h ? r.z : r.w) * 0.5f;
  for (std::size_t i = 0; i < children_.size(); ++i) {
    eng::Transform* child = children_[i];
    glm::vec3 p = child->localPosition();
    // A reference into p, so assigning next to p below also updates the loop condition.
    float& along = h ? p.x : p.y;
    const float mid = h ? centre.x : centre.y;
    bool moved = false;
    // An entry may have to jump several times after a long scroll.
    while (along - mid < -extents || along - mid > extents) {
      // Six entries of 100 give extents 300 and a step of 600. With the centre at 450, the entry
      // at 0 is 450 behind, so it jumps to 600, now 150 ahead, and its real index goes from 0 to
      // 6.
      float step = along - mid < -extents ? extents * 2 : -extents * 2;
      glm::vec3 next = p;
      (h ? next.x : next.y) += step;
      float nextAlong = h ? next.x : -next.y;
      // Past the end of a limited row the entry stays at its last allowed place.
      if (!inRange(static_cast<int>(std::lround(nextAlong / size)))) break;
      p = next;
      moved = true;
    }
    if (moved) {
      child->setLocalPosition(p);
      onInitializeItem.raise(child->sceneObject().ref(), static_cast<int>(i), realIndexOf(*child));
    }
    if (cullContent) {
      // One itemSize of margin: with a window 400 wide and entries of 100, an entry is active
      // while its position is less than 300 from the centre.
      bool visible = std::abs(along - mid) < window + size;
      if (child->sceneObject().activeSelf() != visible) child->sceneObject().setActive(visible);
    }
  }
}

void UIWrapContent::OnEnable() {
  UIScrollView* view = getComponentInParent<UIScrollView>();
  UIPanel* panel = view ? view->panel() : nullptr;
  panel_ = panel;
  if (panel) clipMove_ = panel->onClipMove.add([this] { wrapContent(); });
}

void UIWrapContent::Start() {
  sortAndReset();
}

void UIWrapContent::OnDisable() {
  // The callback holds this component's address, so it must leave the panel's list when the
  // component is disabled.
  if (UIPanel* panel = panel_.get()) panel->onClipMove.remove(clipMove_);
  panel_.reset();
}

REGISTER_COMPONENT(UIWrapContent, field("itemSize", &UIWrapContent::itemSize),
                   field("cullContent", &UIWrapContent::cullContent),
                   field("minIndex", &UIWrapContent::minIndex),
                   field("maxIndex", &UIWrapContent::maxIndex),
                   handler("SortAndReset", &UIWrapContent::sortAndReset))

}  // namespace arbook::ui
