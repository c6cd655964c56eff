#pragma once
// The touch-gesture recogniser. It watches the fingers (the mouse standing in for one on a
// desktop) at the input phase of every frame and raises gestures to subscribers:
//
//   - one finger: TouchStart, TouchDown every frame it is held, TouchUp; DragStart / Drag /
//     DragEnd once it has moved more than `dragThreshold` pixels from where it went down; when it
//     lifts without dragging, a SimpleTap, or a DoubleTap when the previous tap was at most
//     `doubleTapTime` seconds and `doubleTapDistance` pixels away, or a LongTap when it had held
//     still for `longTapTime` seconds (LongTapStart is raised at that moment);
//   - two fingers: TouchStart2Fingers when the second comes down (a drag of the first ends, and
//     neither finger taps any more), TouchDown2Fingers every frame, PinchIn / PinchOut with how far
//     they closed or opened, Twist with how far they turned, TouchUp2Fingers when one lifts.
// Each gesture carries the object under it: the collider that a ray through the pick camera (the
// main camera unless set) meets on `pickLayers`, and the UI element and over-UI flag of the UI kit.
//
// A scene load drops what is in progress: a finger still down raises nothing more until it lifts,
// and the last tap pairs with no tap of the new scene.
//
// Subscriptions belong to a component and follow it: the callback runs only while the component is
// enabled and its object active, and it goes when the component is destroyed.
//
//   void DragItem::Awake() {
//     TouchGestures::subscribe(*this, GestureType::TouchStart,
//                              [this](const Gesture& g) { On_TouchStart(g); });
//   }
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/Ref.h"
#include "platform/gestures/Gesture.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace eng {
class Engine;
}

namespace arbook::gestures {

using GestureCallback = std::function<void(const Gesture&)>;
using GestureSubscription = std::uint64_t;

struct GestureSettings {
  float longTapTime = 1.0f;
  float doubleTapTime = 0.3f;
  float doubleTapDistance = 40;
  float dragThreshold = 10;
  float minPinchLength = 0;  // pixels a frame's pinch must exceed
  float minTwistAngle = 0;   // degrees a frame's twist must exceed
  int pickLayers = eng::kDefaultRaycastLayers;
  eng::Ref<eng::Camera> pickCamera;  // none: the main camera
};

class TouchGestures {
 public:
  // Subscribes a component's callback to one kind of gesture (see above); returns its id.
  static GestureSubscription subscribe(eng::Component& owner, GestureType type,
                                       GestureCallback callback);
  // A subscription without an owner (tools and tests): it runs until unsubscribed.
  static GestureSubscription subscribe(GestureType type, GestureCallback callback);
  static void unsubscribe(GestureSubscription id);
  static void unsubscribeAll(const eng::Component& owner);
  static std::size_t subscriberCount(GestureType type);

  static GestureSettings& settings();
};

// The engine system behind TouchGestures.
class GestureSystem : public eng::EngineSystem {
 public:
  explicit GestureSystem(eng::Engine& engine);
  ~GestureSystem() override;
  static GestureSystem* current();

  void input() override;
  // Drops the gestures in progress in the unloaded scene.
  void onSceneLoaded() override;

  GestureSettings settings;
  struct State;
  State& state() { return *state_; }

 private:
  eng::Engine& engine_;
  std::unique_ptr<State> state_;
};

}  // namespace arbook::gestures
