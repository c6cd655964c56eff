#pragma once
// A scroll view: put it on a clipping panel; the widgets below slide inside the panel's window
// when a finger drags on a collider with a UIDragScrollView. Scrolling moves the panel one way and
// its clip offset the other, so the window stays and the content moves.
//
//   - `movement` limits the axes; `restrictWithinPanel` keeps the content inside the window
//     (springing back after a drag past the edge with MomentumAndSpring, at once otherwise).
//   - Momentum: after a drag the content coasts and slows down. `currentMomentum` is the distance
//     (world units) still to coast; each second it shrinks by the factor e^-dampenStrength, and
//     the content moves by what it loses, so setting it (a spin button) moves the content by
//     exactly that much, smoothly. `momentumAmount` scales how far a drag coasts. Momentum set
//     while a spring runs replaces the spring; with `restrictWithinPanel` it stops (and the
//     content springs back) once it carries the content out of the window, not while it carries
//     content that is still outside back towards it.
//   - Events: onDragStarted, onDragFinished (the finger lifted after a drag), onMomentumMove,
//     onStoppedMoving (momentum and springs have run out).
#include <functional>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/FieldCodec.h"
#include "platform/ui/UISystem.h"

namespace arbook::ui {

class UIPanel;

enum class Movement { Horizontal, Vertical, Unrestricted };
enum class DragEffect { None, Momentum, MomentumAndSpring };

class UIScrollView : public eng::Component, public UIUpdatable {
 public:
  Movement movement = Movement::Horizontal;
  DragEffect dragEffect = DragEffect::MomentumAndSpring;
  bool restrictWithinPanel = true;
  bool disableDragIfFits = false;
  float momentumAmount = 35;
  float dampenStrength = 9;
  float springStrength = 13;
  glm::vec3 currentMomentum{0.0f};

  eng::Event<> onDragStarted, onDragFinished, onMomentumMove, onStoppedMoving;

  UIPanel* panel() const;
  bool isDragging() const { return pressed_ && dragged_; }
  bool isPressed() const { return pressed_; }
  bool isMoving() const;
  // The box of the content's widgets in the panel's space: min x, min y, max x, max y.
  glm::vec4 bounds() const;
  // Whether the content fits the window along the allowed axes.
  bool fits() const;

  // From UIDragScrollView: a finger went down or up, and moved by pixels.
  void press(bool pressed);
  void drag(glm::vec2 screenDelta);

  // Moves the content by an offset in the panel's parent space, keeping the window in place.
  void moveRelative(glm::vec3 offset);
  // Moves the content by a world-space offset.
  void moveAbsolute(glm::vec3 worldOffset);
  // How far (panel parent space) the content must move to lie inside the window.
  glm::vec3 constrainOffset() const;
  // Brings the content inside the window, at once or with a spring; false when it already was.
  bool restrictWithinBounds(bool instant);
  // Springs the panel's local position to a target, then calls onArrived.
  void springTo(glm::vec3 panelPosition, float strength, std::function<void()> onArrived = {});
  void stopSpring();
  // Puts the content back at the start (its top-left inside the window).
  void resetPosition();

  void OnEnable() override;
  void OnDisable() override;
  void uiUpdate() override;

 private:
  glm::vec3 axisMask() const;
  glm::vec3 screenToParentDelta(glm::vec2 screenDelta) const;
  bool carriesOutOfBounds(glm::vec3 worldStep) const;
  // Offsets (not points) between the parent's space, where the view moves, and the world.
  glm::vec3 parentToWorld(glm::vec3 offset) const;
  glm::vec3 worldToParent(glm::vec3 offset) const;

  bool pressed_ = false;
  bool dragged_ = false;
  bool springing_ = false;
  bool wasMoving_ = false;
  glm::vec3 springTarget_{0.0f};
  float springStrength_ = 13;
  std::function<void()> onArrived_;
};

}  // namespace arbook::ui

ARBOOK_ENUM(arbook::ui::Movement, {"Horizontal", arbook::ui::Movement::Horizontal},
            {"Vertical", arbook::ui::Movement::Vertical},
            {"Unrestricted", arbook::ui::Movement::Unrestricted})
ARBOOK_ENUM(arbook::ui::DragEffect, {"None", arbook::ui::DragEffect::None},
            {"Momentum", arbook::ui::DragEffect::Momentum},
            {"MomentumAndSpring", arbook::ui::DragEffect::MomentumAndSpring})
