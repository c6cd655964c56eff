#pragma once
// One recognised touch gesture, as TouchGestures hands it to its subscribers.
#include <glm/glm.hpp>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/Ref.h"

namespace arbook::gestures {

enum class GestureType {
  TouchStart,          // a finger went down
  TouchDown,           // a finger is held (every frame after it went down, until it lifts)
  TouchUp,             // a finger lifted (or was cancelled)
  SimpleTap,           // a finger lifted before the long-tap time without dragging
  DoubleTap,           // a second tap soon after and near the first (instead of its simple tap)
  LongTapStart,        // a finger has held still for the long-tap time
  LongTap,             // that finger lifted without dragging
  DragStart,           // a finger moved beyond the drag threshold
  Drag,                // a dragging finger moved this frame
  DragEnd,             // a dragging finger lifted, or a second finger came down
  TouchStart2Fingers,  // a second finger went down
  TouchDown2Fingers,   // two fingers are held (every frame)
  TouchUp2Fingers,     // one of the two lifted
  PinchIn,             // two fingers closed this frame by deltaPinch pixels
  PinchOut,            // two fingers opened this frame by deltaPinch pixels
  Twist,               // two fingers turned this frame by twistAngle degrees
};

struct Gesture {
  GestureType type = GestureType::TouchStart;
  int fingerIndex = 0;             // the finger's id (two-finger gestures: the first finger's)
  int touchCount = 0;              // fingers on the screen
  glm::vec2 position{0.0f};        // pixels from the bottom-left (two fingers: their midpoint)
  glm::vec2 startPosition{0.0f};   // where the gesture's finger (or fingers) went down
  glm::vec2 deltaPosition{0.0f};   // movement since the previous frame
  float actionTime = 0;            // seconds since the finger (the second finger) went down
  float deltaTime = 0;             // seconds since the previous frame
  float deltaPinch = 0;            // PinchIn / PinchOut: always positive
  float twistAngle = 0;            // Twist: positive counter-clockwise on the screen
  float twoFingerDistance = 0;     // two-finger gestures: pixels between the fingers
  eng::ObjectRef pickedObject;     // the collider's object under `position` (pick camera)
  eng::ObjectRef pickedUIElement;  // the UI element under `position`, if any
  bool isOverGui = false;          // `position` is over a UI element
};

}  // namespace arbook::gestures

ARBOOK_ENUM(arbook::gestures::GestureType,
            {"TouchStart", arbook::gestures::GestureType::TouchStart},
            {"TouchDown", arbook::gestures::GestureType::TouchDown},
            {"TouchUp", arbook::gestures::GestureType::TouchUp},
            {"SimpleTap", arbook::gestures::GestureType::SimpleTap},
            {"DoubleTap", arbook::gestures::GestureType::DoubleTap},
            {"LongTapStart", arbook::gestures::GestureType::LongTapStart},
            {"LongTap", arbook::gestures::GestureType::LongTap},
            {"DragStart", arbook::gestures::GestureType::DragStart},
            {"Drag", arbook::gestures::GestureType::Drag},
            {"DragEnd", arbook::gestures::GestureType::DragEnd},
            {"TouchStart2Fingers", arbook::gestures::GestureType::TouchStart2Fingers},
            {"TouchDown2Fingers", arbook::gestures::GestureType::TouchDown2Fingers},
            {"TouchUp2Fingers", arbook::gestures::GestureType::TouchUp2Fingers},
            {"PinchIn", arbook::gestures::GestureType::PinchIn},
            {"PinchOut", arbook::gestures::GestureType::PinchOut},
            {"Twist", arbook::gestures::GestureType::Twist})
