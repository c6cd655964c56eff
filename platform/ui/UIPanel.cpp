/*
 * Works out a panel's visible window and the alpha it passes on. finalClipRegion() joins the base
 * region with the scrolled offset, and the corner, containment and overlap tests all start from it
 * in the panel's local space. applyAnchoredSides() and sidesInParent() are inverses that let the
 * anchor code in UIRect treat that window as the panel's rectangle.
 */
#include "platform/ui/UIPanel.h"

#include <algorithm>

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UICamera.h"

namespace arbook::ui {

float UIPanel::finalAlpha() const {
  UIPanel* parent = parentPanel();
  return panelAlpha * (parent ? parent->finalAlpha() : 1.0f);
}

glm::vec4 UIPanel::finalClipRegion() const {
  return {baseClipRegion.x + clipOffset.x, baseClipRegion.y + clipOffset.y, baseClipRegion.z,
          baseClipRegion.w};
}

Corners UIPanel::worldCorners() const {
  if (!hasClipRegion()) {
    if (eng::Camera* camera = UICamera::findCameraForLayer(sceneObject().layer()))
      return targetCorners(camera->sceneObject(), transform());
    // With no camera for the layer the four corners collapse into one point, so a side anchored to
    // this panel still gets a position.
    glm::vec3 p = transform().position();
    return {p, p, p, p};
  }
  glm::vec4 r = finalClipRegion();
  float l = r.x - r.z * 0.5f, b = r.y - r.w * 0.5f, rt = r.x + r.z * 0.5f, t = r.y + r.w * 0.5f;
  const eng::Transform& tr = transform();
  return {tr.transformPoint({l, b, 0}), tr.transformPoint({l, t, 0}), tr.transformPoint({rt, t, 0}),
          tr.transformPoint({rt, b, 0})};
}

bool UIPanel::containsWorldPoint(glm::vec3 world) const {
  if (!clips()) return true;
  glm::vec3 local = transform().inverseTransformPoint(world);
  glm::vec4 r = finalClipRegion();
  return std::abs(local.x - r.x) <= r.z * 0.5f && std::abs(local.y - r.y) <= r.w * 0.5f;
}

bool UIPanel::overlaps(const Corners& world) const {
  if (!clips()) return true;
  // The corners are reduced to their bounding box in panel space, so a rotated rectangle can count
  // as overlapping when only its box does. Touching edges count as overlap.
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (const glm::vec3& p : world) {
    glm::vec3 local = transform().inverseTransformPoint(p);
    lo = glm::min(lo, glm::vec2(local));
    hi = glm::max(hi, glm::vec2(local));
  }
  glm::vec4 r = finalClipRegion();
  return hi.x >= r.x - r.z * 0.5f && lo.x <= r.x + r.z * 0.5f && hi.y >= r.y - r.w * 0.5f &&
         lo.y <= r.y + r.w * 0.5f;
}

UIPanel* UIPanel::parentPanel() const {
  // The search starts one level up because find() tests the object itself first; starting here
  // would return this panel and finalAlpha() would recurse without end.
  eng::SceneObject* parent = sceneObject().parentObject();
  return parent ? find(*parent) : nullptr;
}

UIPanel* UIPanel::find(const eng::SceneObject& object) {
  for (const eng::SceneObject* at = &object; at; at = at->parentObject())
    if (UIPanel* p = at->getComponent<UIPanel>()) return p;
  return nullptr;
}

void UIPanel::applyAnchoredSides(float left, float bottom, float right, float top) {
  glm::vec3 p = transform().localPosition();
  glm::vec3 s = transform().localScale();
  float sx = s.x != 0 ? s.x : 1.0f, sy = s.y != 0 ? s.y : 1.0f;
  // Undoes sidesInParent(): position, then scale, then the offset that finalClipRegion() adds
  // back. Sides 0 and 200 with position 50, scale 2 and offset 10 give a centre of (100 - 50) / 2
  // - 10 = 15 and a width of 100.
  baseClipRegion = {((left + right) * 0.5f - p.x) / sx - clipOffset.x,
                    ((bottom + top) * 0.5f - p.y) / sy - clipOffset.y, (right - left) / sx,
                    (top - bottom) / sy};
}

glm::vec4 UIPanel::sidesInParent() const {
  glm::vec4 r = finalClipRegion();
  glm::vec3 p = transform().localPosition();
  glm::vec3 s = transform().localScale();
  return {p.x + (r.x - r.z * 0.5f) * s.x, p.y + (r.y - r.w * 0.5f) * s.y,
          p.x + (r.x + r.z * 0.5f) * s.x, p.y + (r.y + r.w * 0.5f) * s.y};
}

REGISTER_COMPONENT_DERIVED(UIPanel, UIRect, field("alpha", &UIPanel::panelAlpha),
                           field("depth", &UIPanel::depth), field("clipping", &UIPanel::clipping),
                           field("baseClipRegion", &UIPanel::baseClipRegion),
                           field("clipOffset", &UIPanel::clipOffset),
                           field("clipSoftness", &UIPanel::clipSoftness))

}  // namespace arbook::ui
