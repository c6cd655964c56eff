#pragma once
// The UI camera: put it beside a Camera to have that camera's view take touches. It ray casts the
// colliders on the layers it takes events from (its camera's culling mask, narrowed by
// `eventReceiverMask`). A `UI` camera takes, of everything the ray meets, the widget with the
// highest depth (panel depth first; outside a clipping panel's region nothing is hit); a `World`
// camera takes the nearest collider (3D objects, drop surfaces). Cameras are tried by depth,
// highest first; the first hit wins.
//
// The object under a finger receives these named messages (a missing handler is no error):
//   "OnPress" [true] when a finger goes down on it, "OnPress" [false] when that finger lifts;
//   "OnClick" when it lifts over the object it went down on without having dragged, and
//   "OnDoubleClick" for a second click on it within `doubleClickSeconds`;
//   "OnDragStart", "OnDrag" [[dx, dy]] (pixels; the first one carries the whole movement since
//   the press), "OnDragEnd" to the pressed object once the finger moved beyond the drag threshold;
//   "OnDragOver" / "OnDragOut" to objects the dragging finger enters and leaves (the pressed one
//   included); "OnDrop" to the object the drag ends over; "OnHover" [true/false] as the mouse (with
//   no button held) enters and leaves an object.
// While a message is sent, currentTouch() describes the finger and current() the camera.
//
// Nothing under a finger: events go to `fallThrough` when it is set. hoveredObject() is the object
// under the last finger or the mouse, or `fallThrough` when none.
#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Ref.h"
#include "platform/render/Camera.h"

namespace arbook::ui {

class UIWidget;
class UICamera;

enum class UIEventType { UI, World };

// What a ray met: the object, the point and the surface normal, the distance along the ray.
struct UIHit {
  eng::ObjectRef object;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 0.0f, -1.0f};
  float distance = 0;
  UIWidget* widget = nullptr;  // for UI hits
  UICamera* camera = nullptr;
};

// One finger as the event system follows it.
struct UITouch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};       // this frame
  glm::vec2 totalDelta{0.0f};  // since it went down
  glm::vec2 pressPosition{0.0f};
  double pressTime = 0;
  eng::ObjectRef pressed;  // what it went down on
  eng::ObjectRef current;  // what is under it now
  eng::ObjectRef dragged;  // the pressed object once a drag started
  bool dragStarted = false;
  bool isMouse = false;
  bool overUI = false;
  UIHit hit;  // the last ray hit under it
};

class UICamera : public eng::Component {
 public:
  UIEventType eventType = UIEventType::UI;
  int eventReceiverMask = -1;     // layers taking events, within the camera's culling mask
  float touchDragThreshold = 40;  // pixels a finger moves before a press becomes a drag
  float mouseDragThreshold = 4;
  float doubleClickSeconds = 0.25f;
  bool allowMultiTouch = true;

  eng::Camera* camera() const;
  // The depth of its Camera (cameras draw and take events in depth order).
  float depth() const;
  // Whether this camera takes events for objects on that layer.
  bool takesEventsFrom(int layer) const;
  // What lies under a screen point for this camera.
  std::optional<UIHit> raycast(glm::vec2 screenPoint) const;

  // The camera of the event being sent, and the finger behind it.
  static UICamera* current();
  static const UITouch* currentTouch();
  static eng::ObjectRef hoveredObject();
  static eng::ObjectRef fallThrough();
  static void setFallThrough(eng::ObjectRef object);
  // The last ray hit of any finger (a world surface under a released drag, for instance).
  static const UIHit& lastHit();

  // Whether the point is over a widget that takes touches.
  static bool isOverUI(glm::vec2 screenPoint);
  // Whether the finger of the current event is over one.
  static bool isOverUI();
  // What lies under a screen point, trying every UI camera by depth.
  static std::optional<UIHit> pick(glm::vec2 screenPoint);
  // Where a widget's centre falls on the screen, through the UI camera that draws it.
  static std::optional<glm::vec2> screenPointOf(const UIWidget& widget);

  // The UI camera whose Camera renders that layer (and the Camera itself), or null.
  static UICamera* findForLayer(int layer);
  static eng::Camera* findCameraForLayer(int layer);
  // Layer numbers by name: the configuration's "layers" object, else "Default" 0 and "UI" 5; -1
  // for an unknown name.
  static int layerNamed(std::string_view name);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace arbook::ui

ARBOOK_ENUM(arbook::ui::UIEventType, {"UI", arbook::ui::UIEventType::UI},
            {"World", arbook::ui::UIEventType::World})
