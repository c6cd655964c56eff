/*
 * Turns each frame's finger states into messages to scene objects. process() keeps one UITouch per
 * finger id between frames and takes it through began, moved and lifted, then lets hoverMouse deal
 * with an idle mouse. Those three steps first pick again what lies under the finger, so the
 * messages that follow go out with a fresh hit and with current, hovered and lastHit updated.
 * Presses, drags and clicks go to the object that was pressed at the start; OnDragOver and OnDrop
 * go to the one now under the finger.
 */
#include "platform/ui/UIEventDispatcher.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIWidget.h"

namespace arbook::ui {

using eng::Json;
using eng::ObjectRef;

std::optional<UIHit> UIEventDispatcher::pick(glm::vec2 screenPoint, bool uiOnly) const {
  // The sort runs on a local copy, so the system's camera order stays as it is. Cameras of equal
  // depth keep that order, and the first raycast that hits ends the search.
  std::vector<UICamera*> cameras = system_.cameras();
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](UICamera* a, UICamera* b) { return a->depth() > b->depth(); });
  for (UICamera* c : cameras) {
    if (uiOnly && c->eventType != UIEventType::UI) continue;
    if (std::optional<UIHit> hit = c->raycast(screenPoint)) return hit;
  }
  return std::nullopt;
}

float UIEventDispatcher::dragThreshold(const UITouch& touch) const {
  UICamera* c = touch.hit.camera;
  // A touch over nothing has no camera, so the system's first one lends its thresholds; without
  // any camera the fixed 4 and 40 apply.
  if (!c && !system_.cameras().empty()) c = system_.cameras().front();
  if (!c) return touch.isMouse ? 4.0f : 40.0f;
  return touch.isMouse ? c->mouseDragThreshold : c->touchDragThreshold;
}

void UIEventDispatcher::send(ObjectRef target, std::string_view message, const UITouch* touch,
                             const Json& args) {
  eng::SceneObject* o = target.get();
  if (!o) return;
  // Restored rather than cleared, so if a handler leads to another send, the outer handler still
  // finds its own touch afterwards.
  const UITouch* previous = currentTouch;
  currentTouch = touch;
  o->sendMessage(message, args);
  currentTouch = previous;
}

void UIEventDispatcher::updateUnderFinger(UITouch& touch) {
  std::optional<UIHit> hit = pick(touch.position);
  touch.current = hit ? hit->object : ObjectRef();
  touch.hit = hit.value_or(UIHit{});
  touch.overUI = hit && hit->camera && hit->camera->eventType == UIEventType::UI;
  if (hit) lastHit = *hit;
  current = hit ? hit->camera : nullptr;
  hovered = touch.current ? touch.current : fallThrough;
}

void UIEventDispatcher::began(UITouch& touch) {
  updateUnderFinger(touch);
  // Fixed for the rest of the touch: later picks change touch.current but not touch.pressed.
  touch.pressed = touch.current;
  touch.pressPosition = touch.position;
  touch.pressTime = eng::engine().timeState().unscaledTime;
  send(touch.pressed ? touch.pressed : fallThrough, "OnPress", &touch, Json::array({true}));
}

void UIEventDispatcher::moved(UITouch& touch) {
  // Taken before updateUnderFinger overwrites it, since the drag-out and drag-over pair needs the
  // old object.
  ObjectRef before = touch.current;
  updateUnderFinger(touch);
  // The first drag step carries the whole movement since the press, so what is dragged stays
  // under the finger.
  glm::vec2 step = touch.delta;
  // With a threshold of 40, moves of 25 and then 20 in one direction give a total of 45 on the
  // second, so the drag starts there and its first OnDrag carries 45, not 20.
  if (!touch.dragStarted && glm::length(touch.totalDelta) > dragThreshold(touch)) {
    touch.dragStarted = true;
    touch.dragged = touch.pressed;
    step = touch.totalDelta;
    send(touch.dragged, "OnDragStart", &touch);
  }
  if (!touch.dragStarted) return;
  if (!(touch.current == before)) {
    send(before, "OnDragOut", &touch);
    send(touch.current, "OnDragOver", &touch);
  }
  send(touch.dragged, "OnDrag", &touch, Json::array({Json::array({step.x, step.y})}));
}

void UIEventDispatcher::lifted(UITouch& touch, bool cancelled) {
  updateUnderFinger(touch);
  // The release goes to the pressed object even when the finger has left it, so a press is paired
  // with its release on the same object.
  send(touch.pressed ? touch.pressed : fallThrough, "OnPress", &touch, Json::array({false}));
  if (touch.dragStarted) {
    send(touch.dragged, "OnDragEnd", &touch);
    if (!cancelled) send(touch.current, "OnDrop", &touch);
  } else if (!cancelled && touch.pressed && touch.current == touch.pressed) {
    double now = eng::engine().timeState().unscaledTime;
    float window = touch.hit.camera ? touch.hit.camera->doubleClickSeconds : 0.25f;
    bool isDouble = touch.pressed == lastClicked_ && now - lastClickTime_ <= window;
    send(touch.pressed, "OnClick", &touch);
    if (isDouble) {
      send(touch.pressed, "OnDoubleClick", &touch);
      // Forgetting the object keeps a third quick click from pairing with the second. With a
      // window of 0.25, clicks at 0, 0.2 and 0.4 seconds give one OnDoubleClick, at 0.2.
      lastClicked_ = ObjectRef();
    } else {
      lastClicked_ = touch.pressed;
      lastClickTime_ = now;
    }
  }
  // A lifted finger no longer points at anything, whereas a mouse still does.
  if (!touch.isMouse) hovered = fallThrough;
}

void UIEventDispatcher::hoverMouse() {
  // While a finger or the left button is down, updateUnderFinger keeps hovered up to date instead.
  if (!eng::Input::touches().empty() || eng::Input::getMouseButton(0)) return;
  glm::vec2 mouse = eng::Input::mousePosition();
  if (lastMouse_ && *lastMouse_ == mouse) return;
  lastMouse_ = mouse;
  std::optional<UIHit> hit = pick(mouse);
  ObjectRef over = hit ? hit->object : ObjectRef();
  hovered = over ? over : fallThrough;
  if (over == mouseHover_) return;
  // A temporary touch, never stored in touches_, lets OnHover handlers read the mouse position
  // through currentTouch.
  UITouch touch;
  touch.isMouse = true;
  touch.position = mouse;
  touch.current = over;
  send(mouseHover_, "OnHover", &touch, Json::array({false}));
  send(over, "OnHover", &touch, Json::array({true}));
  mouseHover_ = over;
}

void UIEventDispatcher::process() {
  const std::vector<eng::Touch>& fingers = eng::Input::fingers();
  const bool realTouches = !eng::Input::touches().empty();
  // A single camera that disallows multi-touch limits the whole dispatcher to the first finger.
  bool multiTouch = std::all_of(system_.cameras().begin(), system_.cameras().end(),
                                [](UICamera* c) { return c->allowMultiTouch; });

  // Fingers that vanished without lifting (a backend reset) are lifted as cancelled.
  for (auto it = touches_.begin(); it != touches_.end();) {
    bool present = std::any_of(fingers.begin(), fingers.end(),
                               [&](const eng::Touch& f) { return f.fingerId == it->first; });
    if (present) {
      ++it;
      continue;
    }
    // lifted works on a copy because erase destroys the entry, and the finger is already out of
    // touches_ when its handlers run.
    UITouch gone = it->second;
    it = touches_.erase(it);
    lifted(gone, true);
  }

  for (const eng::Touch& f : fingers) {
    if (!multiTouch && f.fingerId != fingers.front().fingerId) continue;
    auto it = touches_.find(f.fingerId);
    // A finger first seen in a later phase still gets its OnPress, then goes on to have that phase
    // handled in the same frame. A Began for a known id replaces the stored state.
    if (f.phase == eng::TouchPhase::Began || it == touches_.end()) {
      UITouch touch;
      touch.fingerId = f.fingerId;
      touch.isMouse = !realTouches;
      touch.position = f.position;
      it = touches_.insert_or_assign(f.fingerId, touch).first;
      began(it->second);
      if (f.phase == eng::TouchPhase::Began) continue;
    }
    UITouch& touch = it->second;
    touch.position = f.position;
    touch.delta = f.deltaPosition;
    if (f.phase == eng::TouchPhase::Moved) {
      touch.totalDelta += f.deltaPosition;
      moved(touch);
    } else if (f.phase == eng::TouchPhase::Ended || f.phase == eng::TouchPhase::Canceled) {
      touch.totalDelta += f.deltaPosition;
      // The last movement passes through moved before the lift, so a touch that crosses the
      // threshold only now ends as a drag and not as a click.
      if (f.deltaPosition != glm::vec2(0.0f)) moved(touch);
      UITouch done = touch;
      touches_.erase(it);
      lifted(done, f.phase == eng::TouchPhase::Canceled);
    }
  }
  hoverMouse();
}

}  // namespace arbook::ui
