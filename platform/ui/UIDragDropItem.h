#pragma once
// Drag and drop: put on an entry with a collider (a list entry, a picture). Once a finger drags it
// beyond the drag threshold the entry follows the finger (or, with `cloneOnDrag`, a copy does and
// the entry stays); its colliders are off meanwhile, so what lies beneath the finger shows. When
// the finger lifts, OnDragDropRelease(surface) runs with the object under the finger (none over
// empty space); UICamera::lastHit() holds the ray hit there. By default an entry dropped on a
// UIDragDropContainer (or anything below one) moves into it; anywhere else it goes back to where
// it came from (a copy is destroyed). Derived items override the On... steps.
//
// `restriction` keeps list scrolling usable: Horizontal or Vertical start a drag only for a finger
// moving mostly that way (the other way the scroll view below scrolls); PressAndHold only after the
// finger has held still for `pressAndHoldDelay` seconds.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Ref.h"

namespace arbook::ui {

enum class DragRestriction { None, Horizontal, Vertical, PressAndHold };

class UIDragDropItem : public eng::Component {
 public:
  DragRestriction restriction = DragRestriction::None;
  bool cloneOnDrag = false;
  float pressAndHoldDelay = 1;
  bool interactable = true;

  bool isDragging() const { return dragging_; }
  // The copy being dragged for a cloneOnDrag entry, or null.
  UIDragDropItem* dragClone() const { return clone_.get(); }

  // UI camera messages.
  void OnPress(bool isPressed);
  void OnDragStart();
  void OnDrag(glm::vec2 delta);
  void OnDragEnd();

  // The steps of a drag, for derived items.
  virtual void OnDragDropStart();
  virtual void OnDragDropMove(glm::vec2 screenDelta);
  virtual void OnDragDropRelease(eng::ObjectRef surface);
  virtual void OnDragDropEnd();

 protected:
  // Puts the entry back where the drag started it from.
  void returnToStart();

 private:
  bool mayStart() const;
  void beginDragging();
  void moveBy(glm::vec2 screenDelta);
  void endDragging(eng::ObjectRef surface);
  void setCollidersEnabled(bool on);

  bool dragging_ = false;
  bool isClone_ = false;
  double pressTime_ = 0;
  eng::Ref<UIDragDropItem> clone_;
  eng::ObjectRef startParent_;
  glm::vec3 startLocalPosition_{0.0f};
  int startSiblingIndex_ = 0;
};

// Marks an object as a place to drop entries on; `rotatePlacedObject` asks that placed objects be
// turned to face along the surface's normal.
class UIDragDropSurface : public eng::Component {
 public:
  bool rotatePlacedObject = false;
};

// Entries dropped on it (or anything below it) move into `reparentTarget`, or into it.
class UIDragDropContainer : public eng::Component {
 public:
  eng::ObjectRef reparentTarget;
};

}  // namespace arbook::ui

ARBOOK_ENUM(arbook::ui::DragRestriction, {"None", arbook::ui::DragRestriction::None},
            {"Horizontal", arbook::ui::DragRestriction::Horizontal},
            {"Vertical", arbook::ui::DragRestriction::Vertical},
            {"PressAndHold", arbook::ui::DragRestriction::PressAndHold})
