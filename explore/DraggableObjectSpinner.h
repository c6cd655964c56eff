#pragma once
// Turns its object by dragging one finger over it; after the finger lifts the object keeps
// spinning and slows down by `friction` each frame. The spinner alternates between looking for a
// touch that hits a collider and following that drag; a free spin runs after each drag until it
// stops or a new drag begins. The explore display's spinner (enabled by the Zoom preset only); the
// globe and y-locked variants derive from it and change when a touch counts, which camera casts
// the rays and how the free spin turns.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace arbook {

class DraggableObjectSpinner : public eng::Component {
 public:
  eng::Ref<eng::Camera> renderingCamera;
  float friction = 0.85f;
  glm::vec2 dragMultiplier{0.45f, 0.45f};
  float velocityMultiplier = 0.5f;
  glm::vec2 velocity{0.0f};
  glm::vec2 previousTouchPosition{0.0f};
  int fingerID = -1;

  bool hasCollider() const { return hasCollider_; }
  bool isDragging() const;
  bool isFreeSpinning() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 protected:
  // Whether the touches of this frame count as the one-finger drag (step 2 of the frame).
  virtual bool touchCounts() const;
  virtual eng::Camera* chooseCamera() const;
  // The world-space turn of one free-spin frame, degrees.
  virtual glm::vec3 freeSpinTurn() const { return {-velocity.x, velocity.y, 0.0f}; }
  virtual bool logsHit() const { return true; }

  static eng::Camera* guiCamera();

 private:
  eng::Routine lookForTouch();
  eng::Routine drag();
  eng::Routine freeSpin();

  bool hasCollider_ = false;
  eng::Touch currentTouch_{};
  eng::RoutineHandle lookRoutine_;
  eng::RoutineHandle dragRoutine_;
  eng::RoutineHandle spinRoutine_;
};

}  // namespace arbook
