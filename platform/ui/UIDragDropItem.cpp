/*
 * Moves an entry, or a copy of it, with the finger and settles where it ends up. OnDragStart
 * checks the restriction and records the starting place, OnDrag shifts the entry at its depth
 * before the camera, and OnDragEnd passes the object under the finger to the release step, which
 * by default reparents the entry, puts it back or destroys a copy. With cloneOnDrag the messages
 * keep arriving at the original, which hands them on to its copy.
 */
#include "platform/ui/UIDragDropItem.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIDragScrollView.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UITable.h"

namespace arbook::ui {

namespace {

// Only raises the flags; the grid or table does its layout later. A null parent, as for an entry
// at the scene root, is ignored.
void relayOut(eng::SceneObject* parent) {
  if (!parent) return;
  if (auto* grid = parent->getComponent<UIGrid>()) grid->repositionNow = true;
  if (auto* table = parent->getComponent<UITable>()) table->repositionNow = true;
}

}  // namespace

void UIDragDropItem::OnPress(bool isPressed) {
  // Unscaled time lets the hold be measured even while game time is slowed or paused.
  if (isPressed) pressTime_ = eng::engine().timeState().unscaledTime;
}

bool UIDragDropItem::mayStart() const {
  if (!interactable || !enabled()) return false;
  const UITouch* t = UICamera::currentTouch();
  glm::vec2 d = t ? t->totalDelta : glm::vec2(0.0f);
  switch (restriction) {
    case DragRestriction::None:
      return true;
    case DragRestriction::Horizontal:
      // A movement of (30, -12) starts a horizontal drag, as 30 > 12. An exact diagonal, or no
      // current touch, starts neither a horizontal nor a vertical one.
      return std::abs(d.x) > std::abs(d.y);
    case DragRestriction::Vertical:
      return std::abs(d.y) > std::abs(d.x);
    case DragRestriction::PressAndHold:
      // Pressed at 10.0 with a delay of 1, a drag starting at 10.6 is refused and one starting at
      // 11.2 is accepted.
      return eng::engine().timeState().unscaledTime - pressTime_ >= pressAndHoldDelay;
  }
  return true;
}

void UIDragDropItem::OnDragStart() {
  if (dragging_ || !mayStart()) return;
  if (!cloneOnDrag) {
    beginDragging();
    return;
  }
  eng::Transform* parent = transform().parent();
  eng::ObjectRef copy = eng::engine().instantiate(object(), parent);
  auto* item = copy ? copy->getComponent<UIDragDropItem>() : nullptr;
  if (!item) return;
  copy->transform().setPosition(transform().position());
  // Cleared so that the copy, once dropped in a container, is itself moved by a later drag instead
  // of being copied again.
  item->cloneOnDrag = false;
  // Stays set for the copy's whole life: dragged again later and dropped outside a container, it
  // is destroyed, not returned.
  item->isClone_ = true;
  clone_ = item;
  item->beginDragging();
}

void UIDragDropItem::OnDrag(glm::vec2 delta) {
  if (UIDragDropItem* c = clone_.get()) {
    c->moveBy(delta);
    return;
  }
  if (dragging_) moveBy(delta);
}

void UIDragDropItem::OnDragEnd() {
  const UITouch* t = UICamera::currentTouch();
  eng::ObjectRef surface = t ? t->current : eng::ObjectRef();
  if (UIDragDropItem* c = clone_.get()) {
    // Let go of first, because the release step may destroy the copy.
    clone_.reset();
    c->endDragging(surface);
    return;
  }
  if (dragging_) endDragging(surface);
}

void UIDragDropItem::beginDragging() {
  dragging_ = true;
  eng::SceneObject* parent = sceneObject().parentObject();
  startParent_ = parent ? parent->ref() : eng::ObjectRef();
  startLocalPosition_ = transform().localPosition();
  startSiblingIndex_ = transform().siblingIndex();
  // With its own colliders off, the entry does not hide what lies under the finger, which is what
  // the release step needs to find.
  setCollidersEnabled(false);
  // Disabling the forwarder also releases the press it had passed on, so the list does not scroll
  // along with the entry.
  if (auto* forward = getComponent<UIDragScrollView>()) forward->setEnabled(false);
  OnDragDropStart();
}

void UIDragDropItem::moveBy(glm::vec2 screenDelta) {
  if (eng::Camera* cam = UICamera::findCameraForLayer(sceneObject().layer())) {
    const eng::Transform& ct = cam->transform();
    // The entry's depth along the view direction. Two screen points taken at that depth, apart by
    // the finger's movement, give the matching world movement: where 1000 pixels span 2 units, a
    // delta of 50 pixels moves the entry by 0.1.
    float distance = glm::dot(transform().position() - ct.position(), ct.forward());
    glm::vec3 a = cam->screenToWorldPoint({0, 0, distance});
    glm::vec3 b = cam->screenToWorldPoint({screenDelta.x, screenDelta.y, distance});
    transform().setPosition(transform().position() + (b - a));
  }
  OnDragDropMove(screenDelta);
}

void UIDragDropItem::endDragging(eng::ObjectRef surface) {
  dragging_ = false;
  // Release comes before the end step, so the colliders are still off while the drop is settled;
  // isDragging() is already false in both.
  OnDragDropRelease(surface);
  OnDragDropEnd();
}

void UIDragDropItem::setCollidersEnabled(bool on) {
  for (eng::Collider* c : sceneObject().getComponents<eng::Collider>()) c->setEnabled(on);
}

void UIDragDropItem::OnDragDropStart() {}

void UIDragDropItem::OnDragDropMove(glm::vec2) {}

void UIDragDropItem::OnDragDropRelease(eng::ObjectRef surface) {
  eng::SceneObject* over = surface.get();
  UIDragDropContainer* container =
      over ? over->getComponentInParent<UIDragDropContainer>() : nullptr;
  if (container) {
    eng::SceneObject* into = container->reparentTarget.get();
    if (!into) into = &container->sceneObject();
    // Read before setParent changes it, so that the list left behind closes its gap too.
    eng::SceneObject* from = sceneObject().parentObject();
    transform().setParent(&into->transform(), true);
    relayOut(from);
    relayOut(into);
    return;
  }
  if (isClone_) {
    eng::destroy(object());
    return;
  }
  returnToStart();
}

// An override has to call this one or restore the colliders and the scroll forwarder itself, or
// the entry can't be touched again.
void UIDragDropItem::OnDragDropEnd() {
  setCollidersEnabled(true);
  if (auto* forward = getComponent<UIDragScrollView>()) forward->setEnabled(true);
}

// The parent comes first, because the saved position and sibling index are relative to it. If that
// parent is gone, the entry goes to the scene root.
void UIDragDropItem::returnToStart() {
  eng::SceneObject* parent = startParent_.get();
  transform().setParent(parent ? &parent->transform() : nullptr, false);
  transform().setLocalPosition(startLocalPosition_);
  transform().setSiblingIndex(startSiblingIndex_);
  relayOut(parent);
}

REGISTER_COMPONENT(UIDragDropItem, field("restriction", &UIDragDropItem::restriction),
                   field("cloneOnDrag", &UIDragDropItem::cloneOnDrag),
                   field("pressAndHoldDelay", &UIDragDropItem::pressAndHoldDelay),
                   field("interactable", &UIDragDropItem::interactable),
                   handler("OnPress", &UIDragDropItem::OnPress),
                   handler("OnDragStart", &UIDragDropItem::OnDragStart),
                   handler("OnDrag", &UIDragDropItem::OnDrag),
                   handler("OnDragEnd", &UIDragDropItem::OnDragEnd))
REGISTER_COMPONENT(UIDragDropSurface,
                   field("rotatePlacedObject", &UIDragDropSurface::rotatePlacedObject))
REGISTER_COMPONENT(UIDragDropContainer,
                   field("reparentTarget", &UIDragDropContainer::reparentTarget))

}  // namespace arbook::ui
