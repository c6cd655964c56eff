/*
 * Computes a widget's rectangle from its pivot and size, and builds on it the corners, visibility,
 * touch tests, collider and anchoring. localRect() is the base: corners, centre, collider and
 * parent-space sides derive from it, so a change of pivot or size shows up in them at the next
 * call. Clipping and depth come from the panels above the widget. While enabled, the widget is
 * registered with the current UISystem, and uiUpdate() refits the collider after the base class
 * has done its own update.
 */
#include "platform/ui/UIWidget.h"

#include <cmath>

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/UIPanel.h"

namespace arbook::ui {

glm::vec2 pivotOffset(Pivot pivot) {
  switch (pivot) {
    case Pivot::TopLeft:
      return {0.0f, 1.0f};
    case Pivot::Top:
      return {0.5f, 1.0f};
    case Pivot::TopRight:
      return {1.0f, 1.0f};
    case Pivot::Left:
      return {0.0f, 0.5f};
    case Pivot::Center:
      return {0.5f, 0.5f};
    case Pivot::Right:
      return {1.0f, 0.5f};
    case Pivot::BottomLeft:
      return {0.0f, 0.0f};
    case Pivot::Bottom:
      return {0.5f, 0.0f};
    case Pivot::BottomRight:
      return {1.0f, 0.0f};
  }
  return {0.5f, 0.5f};
}

// A widget fades with the nearest widget or panel above it (a faded-out panel of widgets hides
// what it holds).
float UIWidget::finalAlpha() const {
  // A panel on the widget's own object comes before anything higher up. Otherwise the walk stops
  // at the first panel or widget, whose own finalAlpha() accounts for what lies above it: alpha
  // 0.5 under a topmost widget of alpha 0.5 gives 0.25.
  if (UIPanel* own = sceneObject().getComponent<UIPanel>()) return color.a * own->finalAlpha();
  for (const eng::SceneObject* at = sceneObject().parentObject(); at; at = at->parentObject()) {
    if (UIPanel* p = at->getComponent<UIPanel>()) return color.a * p->finalAlpha();
    if (UIWidget* w = at->getComponent<UIWidget>()) return color.a * w->finalAlpha();
  }
  return color.a;
}

void UIWidget::setPivot(Pivot newPivot) {
  if (newPivot == pivot) return;
  // Corner 0 is the bottom-left one. Going from Center to Left at width 100, unscaled and
  // unrotated, moves it from -50 to 0 relative to the object, so the object shifts by -50 and the
  // rectangle stays put.
  glm::vec3 before = worldCorners()[0];
  pivot = newPivot;
  glm::vec3 after = worldCorners()[0];
  transform().setPosition(transform().position() + (before - after));
}

void UIWidget::setDimensions(int newWidth, int newHeight) {
  width = std::max(0, newWidth);
  height = std::max(0, newHeight);
}

glm::vec4 UIWidget::localRect() const {
  // For TopLeft at 100 x 40 the offset is (0, 1), which gives left 0, bottom -40, right 100 and
  // top 0.
  glm::vec2 offset = pivotOffset(pivot);
  float left = -offset.x * static_cast<float>(width);
  float bottom = -offset.y * static_cast<float>(height);
  return {left, bottom, left + static_cast<float>(width), bottom + static_cast<float>(height)};
}

Corners UIWidget::localCorners() const {
  glm::vec4 r = localRect();
  // Order is bottom-left, top-left, top-right, bottom-right; setPivot() relies on the first.
  return {glm::vec3(r.x, r.y, 0), glm::vec3(r.x, r.w, 0), glm::vec3(r.z, r.w, 0),
          glm::vec3(r.z, r.y, 0)};
}

Corners UIWidget::worldCorners() const {
  Corners c = localCorners();
  glm::mat4 m = transform().localToWorldMatrix();
  for (glm::vec3& p : c) p = glm::vec3(m * glm::vec4(p, 1.0f));
  return c;
}

glm::vec3 UIWidget::worldCenter() const {
  glm::vec4 r = localRect();
  return transform().transformPoint({(r.x + r.z) * 0.5f, (r.y + r.w) * 0.5f, 0.0f});
}

UIPanel* UIWidget::panel() const {
  return UIPanel::find(sceneObject());
}

int UIWidget::raycastDepth() const {
  UIPanel* p = panel();
  // Panel 2 with widget depth 5 gives 2005. Panel depth decides only while widget depths stay less
  // than 1000 apart: depth 1000 on panel 0 ties with depth 0 on panel 1. No panel counts as depth
  // 0.
  return (p ? p->depth : 0) * 1000 + depth;
}

bool UIWidget::isVisible() const {
  if (!isActiveAndEnabled() || finalAlpha() < 0.001f) return false;
  Corners corners = worldCorners();
  // Panels nest, so one clipping panel anywhere up the chain is enough to hide the widget.
  for (UIPanel* p = panel(); p; p = p->parentPanel())
    if (p->clips() && !p->overlaps(corners)) return false;
  return true;
}

bool UIWidget::insideClipRegions(glm::vec3 world) const {
  for (UIPanel* p = panel(); p; p = p->parentPanel())
    if (p->clips() && !p->containsWorldPoint(world)) return false;
  return true;
}

std::optional<glm::vec3> UIWidget::pointOnPlane(const eng::Ray& ray) const {
  const eng::Transform& t = transform();
  glm::vec3 normal = t.rotation() * glm::vec3(0, 0, 1);
  float facing = glm::dot(ray.direction, normal);
  // A ray almost parallel to the plane has no usable meeting point, and dividing by facing would
  // blow up. The sign of facing is not checked, so the plane can be hit from either side.
  if (std::abs(facing) < 1e-8f) return std::nullopt;
  float distance = glm::dot(t.position() - ray.origin, normal) / facing;
  if (distance < 0) return std::nullopt;
  return ray.point(distance);
}

void UIWidget::resizeCollider() {
  auto* box = getComponent<eng::BoxCollider>();
  if (!box) box = &sceneObject().addComponent<eng::BoxCollider>();
  glm::vec4 r = localRect();
  glm::vec3 center((r.x + r.z) * 0.5f, (r.y + r.w) * 0.5f, 0.0f);
  glm::vec3 size(r.z - r.x, r.w - r.y, 0.0f);
  // Written only on a difference, since this runs on each uiUpdate() and the box seldom changes.
  if (box->center != center) box->center = center;
  if (box->size != size) box->size = size;
}

glm::vec2 UIWidget::naturalSize() const {
  return {static_cast<float>(width), static_cast<float>(height)};
}

void UIWidget::makePixelPerfect() {
  glm::vec3 p = transform().localPosition();
  transform().setLocalPosition({std::round(p.x), std::round(p.y), p.z});
  glm::vec2 size = naturalSize();
  setDimensions(static_cast<int>(std::round(size.x)), static_cast<int>(std::round(size.y)));
}

void UIWidget::OnEnable() {
  UISystem* ui = UISystem::current();
  if (ui) ui->addWidget(*this);
  UIRect::OnEnable();
  // The flag is read at enabling: the collider fits at once, then joining the Anchors phase keeps
  // it following later changes.
  if (autoResizeBoxCollider) {
    resizeCollider();
    if (ui) ui->join(UIPhase::Anchors, *this);
  }
}

void UIWidget::uiUpdate() {
  UIRect::uiUpdate();
  if (autoResizeBoxCollider) resizeCollider();
}

void UIWidget::OnDisable() {
  if (UISystem* ui = UISystem::current()) ui->removeWidget(*this);
  UIRect::OnDisable();
}

void UIWidget::applyAnchoredSides(float left, float bottom, float right, float top) {
  glm::vec3 scale = transform().localScale();
  // A zero scale counts as 1 to avoid dividing by zero. With sides 0 and 200 at scale 2 the width
  // becomes 100, and a centred pivot puts p.x at 0 + 0.5 * 100 * 2 = 100. The position uses the
  // rounded size, so left and bottom hold exactly while right and top absorb the rounding.
  float sx = scale.x != 0 ? scale.x : 1.0f, sy = scale.y != 0 ? scale.y : 1.0f;
  width = std::max(0, static_cast<int>(std::lround((right - left) / sx)));
  height = std::max(0, static_cast<int>(std::lround((top - bottom) / sy)));
  glm::vec2 offset = pivotOffset(pivot);
  glm::vec3 p = transform().localPosition();
  p.x = left + offset.x * static_cast<float>(width) * sx;
  p.y = bottom + offset.y * static_cast<float>(height) * sy;
  transform().setLocalPosition(p);
}

// Reverses applyAnchoredSides(): position 100, width 100, scale 2 and a centred pivot give 0 and
// 200 again. Rotation is not considered.
glm::vec4 UIWidget::sidesInParent() const {
  glm::vec4 r = localRect();
  glm::vec3 scale = transform().localScale();
  glm::vec3 p = transform().localPosition();
  return {p.x + r.x * scale.x, p.y + r.y * scale.y, p.x + r.z * scale.x, p.y + r.w * scale.y};
}

REGISTER_COMPONENT_DERIVED(UIWidget, UIRect, field("color", &UIWidget::color),
                           field("pivot", &UIWidget::pivot), field("width", &UIWidget::width),
                           field("height", &UIWidget::height), field("depth", &UIWidget::depth),
                           field("autoResizeBoxCollider", &UIWidget::autoResizeBoxCollider),
                           handler("MakePixelPerfect", &UIWidget::makePixelPerfect))

}  // namespace arbook::ui
