#pragma once
// Base of widgets and panels: an alpha and a rectangle with optional anchors. Each side (left,
// right, bottom, top) may be anchored to a target: a point between the target's two matching edges
// (relative 0 = its left or bottom edge, 0.5 its centre, 1 its right or top edge) plus an offset in
// pixels. A target is another widget or panel (its rectangle), a camera (its view) or any object
// (its position). Anchored sides follow their targets every frame, or once when enabled.
//
// In scene data: "leftAnchor": {"target": "@UI Root/Camera", "relative": 0, "absolute": 61}
#include <array>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/ui/UISystem.h"

namespace arbook::ui {

struct AnchorPoint {
  eng::ObjectRef target;
  float relative = 0;  // 0..1 between the target's two edges on this axis
  float absolute = 0;  // pixels added
  bool isSet() const { return static_cast<bool>(target); }
};

enum class AnchorUpdate { OnEnable, OnUpdate };

// Corners in world space, in the order bottom-left, top-left, top-right, bottom-right.
using Corners = std::array<glm::vec3, 4>;

class UIRect : public eng::Component, public UIUpdatable {
 public:
  AnchorPoint leftAnchor, rightAnchor, bottomAnchor, topAnchor;
  AnchorUpdate updateAnchors = AnchorUpdate::OnUpdate;

  virtual float alpha() const = 0;
  virtual void setAlpha(float alpha) = 0;
  // Alpha including every parent panel's.
  virtual float finalAlpha() const = 0;
  virtual Corners worldCorners() const = 0;

  bool isAnchored() const;
  // Anchors all four sides to the target's edges (the rectangle then fills the target).
  void setAnchor(eng::ObjectRef target);
  // Anchors the sides to the target's matching edges with pixel offsets.
  void setAnchor(eng::ObjectRef target, float left, float bottom, float right, float top);
  void resetAnchors();
  // Moves the anchored sides to their targets now.
  void updateAnchorsNow();

  // A target's corners in world space: a rectangle's, a camera's view at the distance of `at`, or
  // the object's position.
  static Corners targetCorners(eng::SceneObject& target, const eng::Transform& at);

  void OnEnable() override;
  void OnDisable() override;
  void uiUpdate() override;

 protected:
  // Sets the rectangle from its sides, given in the parent's local space.
  virtual void applyAnchoredSides(float left, float bottom, float right, float top) = 0;
  // The current sides in the parent's local space.
  virtual glm::vec4 sidesInParent() const = 0;
};

}  // namespace arbook::ui

ARBOOK_ENUM(arbook::ui::AnchorUpdate, {"OnEnable", arbook::ui::AnchorUpdate::OnEnable},
            {"OnUpdate", arbook::ui::AnchorUpdate::OnUpdate})

template <>
struct eng::FieldCodec<arbook::ui::AnchorPoint> {
  static std::string typeName() { return "anchor"; }
  static Json toJson(const arbook::ui::AnchorPoint& a);
  static void fromJson(const Json& j, arbook::ui::AnchorPoint& a, RefContext& refs);
};
