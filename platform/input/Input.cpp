/*
 * Turns raw touch, mouse and key events into a per-frame picture that the static Input calls read.
 * Feeding calls append to one queue in the current InputSystem's state; update() drains it once
 * per frame, after beginFrame has aged the previous picture, and buildFingers then derives the
 * finger list. An event that would change the same finger, button or key twice in one frame is
 * held back for the next, together with later events of its source. Without a current system,
 * reads report nothing and fed events are dropped.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/engine/Engine.h"

namespace eng {

namespace {

enum class RawKind {
  TouchBegin,
  TouchMove,
  TouchEnd,
  TouchCancel,
  MouseMove,
  MouseDown,
  MouseUp,
  KeyDown,
  KeyUp
};

// The position stays zero for kinds that carry none: a touch cancel, a mouse button, a key.
struct RawEvent {
  RawKind kind;
  int id = 0;  // finger, mouse button or key
  glm::vec2 position{0.0f};
};

constexpr int kMouseButtons = 3;

// The system constructed last. The static Input calls have no engine argument and reach their
// state through this pointer.
InputSystem* currentSystem = nullptr;

const std::vector<Touch>& noTouches() {
  static const std::vector<Touch> none;
  return none;
}

}  // namespace

struct InputSystem::State {
  std::vector<RawEvent> queue;
  // touches and touchChangedAt run in parallel: the same index means the same touch, so both must
  // be pushed to and erased from together.
  std::vector<Touch> touches;
  std::vector<double> touchChangedAt;  // unscaled time of each touch's last change
  std::vector<Touch> fingers;
  glm::vec2 mouse{0.0f};
  // The mouse position as the frame began, from which buildFingers takes the mouse finger's
  // movement.
  glm::vec2 mouseAtFrameStart{0.0f};
  std::array<bool, kMouseButtons> mouseHeld{};
  std::array<bool, kMouseButtons> mouseDown{};
  std::array<bool, kMouseButtons> mouseUp{};
  double mouseChangedAt = 0;
  std::set<KeyCode> keysHeld, keysDown, keysUp;
  // Starts at the largest value so that frame 0 does not look already applied.
  std::uint64_t updatedFrame = ~std::uint64_t{0};
  Input::OverUIQuery overUI;

  int touchIndex(int fingerId) const {
    for (std::size_t i = 0; i < touches.size(); ++i)
      if (touches[i].fingerId == fingerId) return static_cast<int>(i);
    return -1;
  }
};

InputSystem::InputSystem(Engine& engine) : engine_(engine), state_(std::make_unique<State>()) {
  currentSystem = this;
}

InputSystem::~InputSystem() {
  // A system constructed later may have taken the pointer over, and destroying the older one must
  // not clear it.
  if (currentSystem == this) currentSystem = nullptr;
}

InputSystem* InputSystem::current() {
  return currentSystem;
}

namespace {

// Starts a frame: lifted touches go, the others become stationary until an event says otherwise.
void beginFrame(InputSystem::State& s) {
  // Walks backwards so that an erase shifts only touches already visited.
  for (std::size_t i = s.touches.size(); i-- > 0;) {
    TouchPhase p = s.touches[i].phase;
    if (p == TouchPhase::Ended || p == TouchPhase::Canceled) {
      s.touches.erase(s.touches.begin() + static_cast<std::ptrdiff_t>(i));
      s.touchChangedAt.erase(s.touchChangedAt.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      s.touches[i].phase = TouchPhase::Stationary;
      s.touches[i].deltaPosition = glm::vec2(0.0f);
    }
  }
  // Down and up marks last one frame; the held state carries over until an event changes it.
  s.mouseDown.fill(false);
  s.mouseUp.fill(false);
  s.keysDown.clear();
  s.keysUp.clear();
  s.mouseAtFrameStart = s.mouse;
}

// Applies one touch event; false when it must wait for the next frame (the finger already changed
// phase in this one, and each phase needs a frame of its own).
bool applyTouch(InputSystem::State& s, const RawEvent& e, double now) {
  int i = s.touchIndex(e.id);
  if (e.kind == RawKind::TouchBegin) {
    if (i >= 0) {
      TouchPhase p = s.touches[static_cast<std::size_t>(i)].phase;
      // The lifted touch must first be shown and then erased by the next beginFrame, otherwise the
      // list would hold the same finger twice.
      if (p == TouchPhase::Ended || p == TouchPhase::Canceled) return false;
      return true;  // already down: a repeated begin is dropped
    }
    Touch t;
    t.fingerId = e.id;
    t.position = e.position;
    t.phase = TouchPhase::Began;
    s.touches.push_back(t);
    s.touchChangedAt.push_back(now);
    return true;
  }
  if (i < 0) return true;  // an event for a finger that is not down is dropped
  Touch& t = s.touches[static_cast<std::size_t>(i)];
  double& changedAt = s.touchChangedAt[static_cast<std::size_t>(i)];
  if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) return false;
  if (e.kind == RawKind::TouchMove) {
    // Adds up over the frame: moves from x 10 to 13 and then to 18 give 3 + 5 = 8, the whole way
    // since the last frame.
    t.deltaPosition += e.position - t.position;
    t.position = e.position;
    // A touch that goes down and moves in one frame still reads Began, with the movement in its
    // delta, so readers do not miss the start.
    if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
    t.deltaTime = static_cast<float>(now - changedAt);
    changedAt = now;
    return true;
  }
  if (t.phase == TouchPhase::Began) return false;  // down and up: up shows in the next frame
  // A cancel carries no position. Taking its zero vector would make the touch jump to the corner,
  // so the last known position stays.
  if (e.kind == RawKind::TouchEnd) {
    t.deltaPosition += e.position - t.position;
    t.position = e.position;
  }
  t.phase = e.kind == RawKind::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
  t.deltaTime = static_cast<float>(now - changedAt);
  changedAt = now;
  return true;
}

bool applyMouse(InputSystem::State& s, const RawEvent& e, double now) {
  if (e.kind == RawKind::MouseMove) {
    // A move needs no frame of its own, so several in one frame collapse into the last position.
    s.mouse = e.position;
    return true;
  }
  // Buttons outside 0 to 2 are dropped here, which keeps the array accesses below in range.
  if (e.id < 0 || e.id >= kMouseButtons) return true;
  auto b = static_cast<std::size_t>(e.id);
  // One change per button and frame: a press and release queued together show as down in one frame
  // and up in the next.
  if (s.mouseDown[b] || s.mouseUp[b]) return false;
  bool down = e.kind == RawKind::MouseDown;
  // A press of a held button or a release of a free one changes nothing and sets no mark.
  if (s.mouseHeld[b] == down) return true;
  s.mouseHeld[b] = down;
  (down ? s.mouseDown : s.mouseUp)[b] = true;
  // Only the left button stands in for a finger, so only its changes count for that finger's
  // deltaTime.
  if (b == 0) s.mouseChangedAt = now;
  return true;
}

bool applyKey(InputSystem::State& s, const RawEvent& e) {
  auto key = static_cast<KeyCode>(e.id);
  if (s.keysDown.count(key) || s.keysUp.count(key)) return false;
  bool down = e.kind == RawKind::KeyDown;
  // count is 1 for a held key and 0 otherwise, so a repeated down of a held key or an up of a free
  // one is dropped without setting a mark again.
  if (s.keysHeld.count(key) == (down ? 1u : 0u)) return true;
  if (down) {
    s.keysHeld.insert(key);
    s.keysDown.insert(key);
  } else {
    s.keysHeld.erase(key);
    s.keysUp.insert(key);
  }
  return true;
}

// The left mouse button as finger 0, while no touch is down.
void buildFingers(InputSystem::State& s, double now) {
  // Real touches win: while the list holds one, even one just lifted, the mouse adds no finger,
  // and finger 0 is then a touch or absent.
  s.fingers = s.touches;
  if (!s.touches.empty()) return;
  Touch t;
  t.fingerId = Input::kMouseFinger;
  t.position = s.mouse;
  t.deltaPosition = s.mouse - s.mouseAtFrameStart;
  t.deltaTime = static_cast<float>(now - s.mouseChangedAt);
  if (s.mouseDown[0])
    t.phase = TouchPhase::Began;
  else if (s.mouseUp[0])
    t.phase = TouchPhase::Ended;
  else if (s.mouseHeld[0])
    t.phase = t.deltaPosition == glm::vec2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved;
  else
    return;
  // Movement made before the press in this frame was not a drag, so the finger starts with a zero
  // delta.
  if (t.phase == TouchPhase::Began) t.deltaPosition = glm::vec2(0.0f);
  s.fingers.push_back(t);
}

}  // namespace

void InputSystem::update() {
  State& s = *state_;
  const std::uint64_t frame = engine_.timeState().frameCount;
  if (s.updatedFrame == frame) return;
  s.updatedFrame = frame;
  const double now = engine_.timeState().unscaledTime;
  beginFrame(s);

  // Events apply in order; once one of a finger (or the mouse, or a key) waits for the next frame,
  // every later one of the same source waits too, so their order is kept.
  std::vector<RawEvent> later;
  // Example for finger 1 with begin, end, begin queued at once: the first frame applies the begin
  // and holds both others, the second applies the end and holds the last begin, the third drops
  // the lifted touch and begins it anew.
  std::set<int> waitingFingers, waitingKeys;
  bool mouseWaiting = false;
  for (const RawEvent& e : s.queue) {
    switch (e.kind) {
      case RawKind::TouchBegin:
      case RawKind::TouchMove:
      case RawKind::TouchEnd:
      case RawKind::TouchCancel:
        if (waitingFingers.count(e.id) || !applyTouch(s, e, now)) {
          waitingFingers.insert(e.id);
          later.push_back(e);
        }
        break;
      case RawKind::MouseMove:
      case RawKind::MouseDown:
      case RawKind::MouseUp:
        // The mouse counts as one source, unlike fingers and keys. A move queued after a waiting
        // release waits with it, so the release is still seen at the position where it happened.
        if (mouseWaiting || !applyMouse(s, e, now)) {
          mouseWaiting = true;
          later.push_back(e);
        }
        break;
      case RawKind::KeyDown:
      case RawKind::KeyUp:
        if (waitingKeys.count(e.id) || !applyKey(s, e)) {
          waitingKeys.insert(e.id);
          later.push_back(e);
        }
        break;
    }
  }
  // What waited becomes the front of the queue, ahead of events fed from now on, so order holds
  // across frames.
  s.queue = std::move(later);
  // Runs after the events, since it copies the touches and reads the button marks they have just
  // set.
  buildFingers(s, now);
}

// ---------------------------------------------------------------------------------------------
// Static facade

namespace {

InputSystem::State* state() {
  InputSystem* system = InputSystem::current();
  return system ? &system->state() : nullptr;
}

void queue(RawKind kind, int id, glm::vec2 position = glm::vec2(0.0f)) {
  // With no system alive the event is lost, not kept for a system created later.
  if (InputSystem::State* s = state()) s->queue.push_back({kind, id, position});
}

}  // namespace

int Input::touchCount() {
  return static_cast<int>(touches().size());
}

const Touch& Input::getTouch(int index) {
  const std::vector<Touch>& all = touches();
  if (index < 0 || index >= static_cast<int>(all.size()))
    throw std::out_of_range("Input::getTouch(" + std::to_string(index) + ") with " +
                            std::to_string(all.size()) + " touches");
  return all[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches() {
  InputSystem::State* s = state();
  return s ? s->touches : noTouches();
}

const std::vector<Touch>& Input::fingers() {
  InputSystem::State* s = state();
  return s ? s->fingers : noTouches();
}

// The pointer goes into the finger list, which the next applied update rebuilds, so it must not be
// kept across frames.
const Touch* Input::finger(int fingerId) {
  for (const Touch& t : fingers())
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

glm::vec2 Input::mousePosition() {
  InputSystem::State* s = state();
  return s ? s->mouse : glm::vec2(0.0f);
}

bool Input::getMouseButton(int button) {
  InputSystem::State* s = state();
  // The range check comes before the array access, so an unknown button simply reads as not held.
  return s && button >= 0 && button < kMouseButtons &&
         s->mouseHeld[static_cast<std::size_t>(button)];
}
bool Input::getMouseButtonDown(int button) {
  InputSystem::State* s = state();
  return s && button >= 0 && button < kMouseButtons &&
         s->mouseDown[static_cast<std::size_t>(button)];
}
bool Input::getMouseButtonUp(int button) {
  InputSystem::State* s = state();
  return s && button >= 0 && button < kMouseButtons && s->mouseUp[static_cast<std::size_t>(button)];
}

bool Input::getKey(KeyCode key) {
  InputSystem::State* s = state();
  return s && s->keysHeld.count(key);
}
bool Input::getKeyDown(KeyCode key) {
  InputSystem::State* s = state();
  return s && s->keysDown.count(key);
}
bool Input::getKeyUp(KeyCode key) {
  InputSystem::State* s = state();
  return s && s->keysUp.count(key);
}

bool Input::isPointerOverUI(glm::vec2 screenPoint) {
  InputSystem::State* s = state();
  // Reads false until a query is installed, so without a UI no point is covered.
  return s && s->overUI && s->overUI(screenPoint);
}

bool Input::isTouchOverUI(int fingerId) {
  // Looks in fingers(), not touches(), so finger 0 also answers for the held mouse.
  const Touch* t = finger(fingerId);
  return t && isPointerOverUI(t->position);
}

void Input::setOverUIQuery(OverUIQuery query) {
  if (InputSystem::State* s = state()) s->overUI = std::move(query);
}

void Input::touchBegin(int fingerId, glm::vec2 position) {
  queue(RawKind::TouchBegin, fingerId, position);
}
void Input::touchMove(int fingerId, glm::vec2 position) {
  queue(RawKind::TouchMove, fingerId, position);
}
void Input::touchEnd(int fingerId, glm::vec2 position) {
  queue(RawKind::TouchEnd, fingerId, position);
}
void Input::touchCancel(int fingerId) {
  queue(RawKind::TouchCancel, fingerId);
}
void Input::mouseMove(glm::vec2 position) {
  queue(RawKind::MouseMove, 0, position);
}
void Input::mouseDown(int button) {
  queue(RawKind::MouseDown, button);
}
void Input::mouseUp(int button) {
  queue(RawKind::MouseUp, button);
}
void Input::keyDown(KeyCode key) {
  queue(RawKind::KeyDown, static_cast<int>(key));
}
void Input::keyUp(KeyCode key) {
  queue(RawKind::KeyUp, static_cast<int>(key));
}
void Input::pressKey(KeyCode key) {
  // Both events enter the queue at once; applyKey refuses the up in the frame that took the down,
  // which spreads the press over two frames.
  keyDown(key);
  keyUp(key);
}

}  // namespace eng
