#pragma once
// A panel groups the widgets below it: its alpha multiplies theirs, its depth orders them against
// other panels, and a clipping panel shows (and lets touches reach) only what lies inside its clip
// region. The clip region is a rectangle in the panel's local space (centre x, y and size), moved
// by `clipOffset`; a scroll view moves the panel one way and the offset the other, so the window
// stays in place while the content slides. A panel's anchors set its clip region, so a panel
// anchored to a camera covers its view.
#include "platform/engine/Event.h"
#include "platform/ui/UIRect.h"

namespace arbook::ui {

enum class Clipping { None, SoftClip, ConstrainButDontClip };

class UIPanel : public UIRect {
 public:
  float panelAlpha = 1;
  int depth = 0;
  Clipping clipping = Clipping::None;
  glm::vec4 baseClipRegion{0.0f, 0.0f, 300.0f, 200.0f};  // centre x, centre y, width, height
  glm::vec2 clipOffset{0.0f};
  glm::vec2 clipSoftness{4.0f, 4.0f};

  // Raised when the clip region moves (a scroll view scrolled).
  eng::Event<> onClipMove;

  float alpha() const override { return panelAlpha; }
  void setAlpha(float alpha) override { panelAlpha = alpha; }
  float finalAlpha() const override;

  // SoftClip hides what lies outside; ConstrainButDontClip only bounds scrolling.
  bool clips() const { return clipping == Clipping::SoftClip; }
  bool hasClipRegion() const { return clipping != Clipping::None; }
  // centre x, centre y, width, height of the visible window in the panel's local space.
  glm::vec4 finalClipRegion() const;
  // The clip region's corners; for a panel that does not clip, the view of the UI camera that
  // draws it (the whole screen).
  Corners worldCorners() const override;
  // Whether a world point lies inside the clip region (always, for a panel that does not clip).
  bool containsWorldPoint(glm::vec3 world) const;
  // Whether a rectangle given by world corners overlaps the clip region.
  bool overlaps(const Corners& world) const;

  // The parent panel, or null.
  UIPanel* parentPanel() const;
  // The nearest panel in the object or its parents.
  static UIPanel* find(const eng::SceneObject& object);

 protected:
  void applyAnchoredSides(float left, float bottom, float right, float top) override;
  glm::vec4 sidesInParent() const override;
};

}  // namespace arbook::ui

ARBOOK_ENUM(arbook::ui::Clipping, {"None", arbook::ui::Clipping::None},
            {"SoftClip", arbook::ui::Clipping::SoftClip},
            {"ConstrainButDontClip", arbook::ui::Clipping::ConstrainButDontClip})
