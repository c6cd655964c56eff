#pragma once
// A widget: a rectangle of `width` x `height` pixels in its object's local space, placed around the
// object's position by its pivot, with a colour (alpha included) and a depth that orders widgets of
// one panel. A plain UIWidget is an empty rectangle (a container, or a touch area); labels,
// sprites and textures derive from it.
//
// Touches: a widget takes touches through a BoxCollider on its object, on a layer a UI camera takes
// events from. With `autoResizeBoxCollider` the collider follows the widget's rectangle. Of the
// colliders under a finger, the widget with the highest depth (panel depth first) gets the events;
// a clipping panel hides what lies outside its clip region from touches too.
#include <optional>

#include <glm/glm.hpp>

#include "platform/engine/FieldCodec.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIRect.h"

namespace arbook::ui {

class UIPanel;

enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// The pivot as a fraction of the rectangle from its bottom-left corner: (0, 1) for TopLeft.
glm::vec2 pivotOffset(Pivot pivot);

class UIWidget : public UIRect {
 public:
  eng::Color color{1.0f, 1.0f, 1.0f, 1.0f};
  Pivot pivot = Pivot::Center;
  int width = 100;
  int height = 100;
  int depth = 0;
  bool autoResizeBoxCollider = false;

  float alpha() const override { return color.a; }
  void setAlpha(float alpha) override { color.a = alpha; }
  float finalAlpha() const override;

  // Changes the pivot and moves the object so the rectangle stays where it is.
  void setPivot(Pivot newPivot);
  void setDimensions(int newWidth, int newHeight);

  // left, bottom, right, top in the object's local space.
  glm::vec4 localRect() const;
  Corners localCorners() const;
  Corners worldCorners() const override;
  glm::vec3 worldCenter() const;

  // The nearest panel in the object or its parents, or null.
  UIPanel* panel() const;
  // Order of touch picking: the panel's depth first, then the widget's.
  int raycastDepth() const;
  // Active, not fully transparent, and inside the clip region of every clipping panel above it.
  bool isVisible() const;
  // Whether a world point lies inside the clip region of every clipping panel above the widget.
  bool insideClipRegions(glm::vec3 world) const;
  // Where a ray meets the widget's plane (anywhere on it), if it does in front of the ray.
  std::optional<glm::vec3> pointOnPlane(const eng::Ray& ray) const;
  // Gives the object's BoxCollider the widget's rectangle (a thin box), adding one if needed.
  void resizeCollider();

  // The size the content wants (a sprite's, a texture's, a label's text); a plain widget's own.
  virtual glm::vec2 naturalSize() const;
  // Rounds the position to whole pixels and sets the size to the natural size.
  virtual void makePixelPerfect();

  void OnEnable() override;
  void OnDisable() override;
  void uiUpdate() override;

 protected:
  void applyAnchoredSides(float left, float bottom, float right, float top) override;
  glm::vec4 sidesInParent() const override;
};

}  // namespace arbook::ui

ARBOOK_ENUM(arbook::ui::Pivot, {"TopLeft", arbook::ui::Pivot::TopLeft},
            {"Top", arbook::ui::Pivot::Top}, {"TopRight", arbook::ui::Pivot::TopRight},
            {"Left", arbook::ui::Pivot::Left}, {"Center", arbook::ui::Pivot::Center},
            {"Right", arbook::ui::Pivot::Right}, {"BottomLeft", arbook::ui::Pivot::BottomLeft},
            {"Bottom", arbook::ui::Pivot::Bottom}, {"BottomRight", arbook::ui::Pivot::BottomRight})
