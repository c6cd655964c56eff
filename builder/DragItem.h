#pragma once
// Moves a placed builder object along the surfaces under the finger (the layers of
// movableSurfaceLayer): touching it selects it and picks the finger; while that finger is held the
// object follows the surface point under it, turning to face along a new surface it slides onto.
// Two fingers (a pinch or twist) stop dragging until they are lifted. The camera's touch look is
// off while the object is held.
#include "builder/MovementItem.h"
#include "explore/TouchLook.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Ref.h"
#include "platform/gestures/Gesture.h"

namespace arbook {

class DragItem : public MovementItem {
 public:
  int fingerId = -1;  // the finger that holds the object, -1: none
  bool drag = true;
  bool colorOnSelection = false;
  int movableSurfaceLayer = 1;
  eng::Color selectionColor{0.0f, 1.0f, 1.0f, 1.0f};
  glm::vec3 startPos{0.0f};
  glm::vec3 deltaPosition{0.0f};
  eng::Color startColor{1.0f};
  eng::ObjectRef currentSurface;
  eng::Ref<TouchLook> touchLook;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void On_TouchStart(const gestures::Gesture& gesture);
  void On_TouchDown(const gestures::Gesture& gesture);
  void On_TouchUp(const gestures::Gesture& gesture);
  void On_TouchStart2Fingers(const gestures::Gesture& gesture);
  void On_TouchUp2Fingers(const gestures::Gesture& gesture);
  void Unsubscribe();

 private:
  bool surfaceUnder(glm::vec2 screenPoint, glm::vec3& point, eng::ObjectRef& surface) const;
  void setTint(eng::Color color);
  void setTouchLook(bool on);
};

}  // namespace arbook
