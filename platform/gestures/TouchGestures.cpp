/*
 * Turns the finger list of a frame into gestures and hands them to subscribers.
 * GestureSystem::input refreshes the input, then runs a short-lived Recognizer over the system's
 * lasting State: finger records, the active pair, the last tap and the subscriptions. The static
 * TouchGestures calls reach the same State through the current system. Callbacks run in the middle
 * of recognition and may subscribe or unsubscribe, so removal is deferred and finger records are
 * looked up again after a raise.
 */
#include "platform/gestures/TouchGestures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/UICamera.h"

namespace arbook::gestures {

namespace {

GestureSystem* currentSystem = nullptr;
constexpr float kRadToDeg = 57.29577951308232f;
// Frame times summed in floating point can land a hair under a limit: thirty frames of 1/60 s may
// just miss 0.5 s. The slack lets them count.
constexpr double kTimeTolerance = 1e-6;

// The owned flag tells a subscription made without an owner from one whose owner is gone, since
// the reference yields null for both. Removal only sets a flag; State::compact erases the entry.
struct Subscription {
  GestureSubscription id = 0;
  bool owned = false;
  eng::Ref<eng::Component> owner;
  GestureType type = GestureType::TouchStart;
  GestureCallback callback;
  bool removed = false;
};

struct FingerState {
  glm::vec2 start{0.0f};
  double startTime = 0;
  bool dragging = false;
  bool longTapStarted = false;
  bool inPair = false;  // was part of a two-finger touch: no taps, no drags
  // A landing counter, so that the two earliest fingers can be found whatever their ids or list
  // order.
  std::uint64_t order = 0;
};

struct Pick {
  eng::ObjectRef object;
  eng::ObjectRef uiElement;
  bool overGui = false;
};

bool lifted(const eng::Touch& t) {
  return t.phase == eng::TouchPhase::Ended || t.phase == eng::TouchPhase::Canceled;
}

float angleOf(glm::vec2 v) {
  return std::atan2(v.y, v.x) * kRadToDeg;
}

// The difference of two angles in (-180, 180].
float turn(float from, float to) {
  // Crossing the +-180 seam gives the short way round: from 170 to -170 the raw -340 becomes 20.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

}  // namespace

struct GestureSystem::State {
  std::vector<Subscription> subscriptions;
  GestureSubscription lastId = 0;
  // Depth of the raise calls in progress; above 0 the list must not shrink, because raise walks it
  // by index.
  int raising = 0;

  std::map<int, FingerState> fingers;
  // Fingers that were down when their scene unloaded: ignored until they lift, so nothing they
  // started (a tap, a long tap, a drag) lands on the next scene's objects.
  std::set<int> fromUnloadedScene;
  std::uint64_t nextOrder = 0;
  bool pairActive = false;
  int pairA = 0, pairB = 0;
  glm::vec2 pairStart{0.0f};
  double pairStartTime = 0;
  float pairDistance = 0, pairAngle = 0;

  bool lastTapValid = false;
  double lastTapTime = 0;
  glm::vec2 lastTapPosition{0.0f};

  std::vector<std::pair<glm::vec2, Pick>> picks;  // this frame's, by position

  void compact() {
    if (raising > 0) return;
    std::erase_if(subscriptions, [](const Subscription& s) { return s.removed; });
  }
};

GestureSystem::GestureSystem(eng::Engine& engine)
    : engine_(engine), state_(std::make_unique<State>()) {
  currentSystem = this;
}

GestureSystem::~GestureSystem() {
  // A newer system may have taken over the pointer; destroying the older one must leave it
  // current.
  if (currentSystem == this) currentSystem = nullptr;
}

GestureSystem* GestureSystem::current() {
  return currentSystem;
}

namespace {

class Recognizer {
 public:
  Recognizer(GestureSystem::State& s, const GestureSettings& settings, double now, float dt,
             const std::vector<eng::Touch>& fingers)
      : s_(s), settings_(settings), now_(now), dt_(dt), fingers_(fingers) {}

  // The order of steps matters: landings come first so that a pair can form from them, the pair
  // forms before held so that its fingers are flagged and start no drag, and lifts come last
  // because they erase the records the earlier steps read.
  void run() {
    s_.picks.clear();
    for (auto it = s_.fingers.begin(); it != s_.fingers.end();) {  // fingers that vanished
      bool present = std::any_of(fingers_.begin(), fingers_.end(),
                                 [&](const eng::Touch& t) { return t.fingerId == it->first; });
      it = present ? std::next(it) : s_.fingers.erase(it);
    }
    // An id is released in the frame its finger lifts, but the loop below skips lifted touches, so
    // that lift raises nothing.
    std::erase_if(s_.fromUnloadedScene, [&](int id) {
      const eng::Touch* t = touch(id);
      return !t || lifted(*t);
    });
    for (const eng::Touch& t : fingers_)
      if (!s_.fingers.count(t.fingerId) && !s_.fromUnloadedScene.count(t.fingerId) && !lifted(t))
        began(t);
    startPairIfTwo();
    for (const eng::Touch& t : fingers_)
      if (t.phase == eng::TouchPhase::Moved || t.phase == eng::TouchPhase::Stationary) held(t);
    heldPair();
    for (const eng::Touch& t : fingers_)
      if (lifted(t) && s_.fingers.count(t.fingerId)) liftedFinger(t);
  }

 private:
  const eng::Touch* touch(int id) const {
    for (const eng::Touch& t : fingers_)
      if (t.fingerId == id) return &t;
    return nullptr;
  }

  Gesture make(GestureType type, const eng::Touch& t, const FingerState& f) {
    Gesture g;
    g.type = type;
    g.fingerIndex = t.fingerId;
    g.touchCount = static_cast<int>(fingers_.size());
    g.position = t.position;
    g.startPosition = f.start;
    g.deltaPosition = t.deltaPosition;
    g.actionTime = static_cast<float>(now_ - f.startTime);
    g.deltaTime = dt_;
    return g;
  }

  Gesture makePair(GestureType type, const eng::Touch& a, const eng::Touch& b) {
    Gesture g;
    g.type = type;
    g.fingerIndex = a.fingerId;
    g.touchCount = static_cast<int>(fingers_.size());
    g.position = (a.position + b.position) * 0.5f;
    g.startPosition = s_.pairStart;
    // Averaging cancels opposite motion: (-4, 0) and (4, 0) give 0, so a symmetric pinch does not
    // pan.
    g.deltaPosition = (a.deltaPosition + b.deltaPosition) * 0.5f;
    g.actionTime = static_cast<float>(now_ - s_.pairStartTime);
    g.deltaTime = dt_;
    g.twoFingerDistance = glm::length(b.position - a.position);
    return g;
  }

  // Results are kept per exact position for the frame, so the gestures one finger raises share one
  // ray cast. Object and UI element are found independently: a UI hit does not clear the object
  // behind it, and subscribers use isOverGui to tell.
  Pick pick(glm::vec2 p) {
    for (const auto& [at, found] : s_.picks)
      if (at == p) return found;
    Pick found;
    eng::Camera* cam = settings_.pickCamera.get();
    if (!cam) cam = eng::Camera::main();
    eng::RaycastHit hit;
    if (cam && eng::Physics::raycastFromScreen(*cam, p, hit, eng::kInfinity,
                                               settings_.pickLayers & cam->cullingMask))
      if (eng::SceneObject* o = hit.sceneObject()) found.object = o->ref();
    if (std::optional<ui::UIHit> h = ui::UICamera::pick(p))
      if (h->camera && h->camera->eventType == ui::UIEventType::UI) {
        found.uiElement = h->object;
        found.overGui = true;
      }
    s_.picks.emplace_back(p, found);
    return found;
  }

  void raise(Gesture g) {
    // Picking costs a ray cast: only for gestures somebody listens to.
    if (std::none_of(s_.subscriptions.begin(), s_.subscriptions.end(),
                     [&](const Subscription& sub) { return !sub.removed && sub.type == g.type; }))
      return;
    Pick p = pick(g.position);
    g.pickedObject = p.object;
    g.pickedUIElement = p.uiElement;
    g.isOverGui = p.overGui;
    ++s_.raising;
    // The count is fixed up front, so a subscription added by a callback does not hear this
    // gesture. Indexing survives the reallocation such an addition may cause.
    const std::size_t n = s_.subscriptions.size();
    for (std::size_t i = 0; i < n; ++i) {
      Subscription& sub = s_.subscriptions[i];
      if (sub.removed || sub.type != g.type) continue;
      eng::Component* owner = nullptr;
      if (sub.owned) {
        owner = sub.owner.get();
        if (!owner) {
          sub.removed = true;  // the component is gone
          continue;
        }
        // An inactive owner misses this gesture but stays subscribed.
        if (!owner->isActiveAndEnabled()) continue;
      }
      GestureCallback callback = sub.callback;  // it may change the list
      try {
        callback(g);
      } catch (const std::exception& e) {
        std::string who = owner ? owner->className() : std::string("gesture subscriber");
        eng::Log::error(who + " gesture callback: " + e.what());
      }
    }
    if (--s_.raising == 0) s_.compact();
  }

  void began(const eng::Touch& t) {
    FingerState f;
    f.start = t.position;
    f.startTime = now_;
    f.order = s_.nextOrder++;
    f.inPair = s_.pairActive;  // a third finger joins the pair's touch
    s_.fingers[t.fingerId] = f;
    raise(make(GestureType::TouchStart, t, f));
  }

  // The two earliest landings form the pair. Every recorded finger that is down gets flagged, and
  // one that was dragging gets its DragEnd before TouchStart2Fingers. The flag lasts until the
  // finger lifts, so the one left over after a pair neither taps nor drags.
  void startPairIfTwo() {
    if (s_.pairActive) return;
    std::vector<std::pair<std::uint64_t, int>> down;
    for (const eng::Touch& t : fingers_)
      if (!lifted(t) && s_.fingers.count(t.fingerId))
        down.emplace_back(s_.fingers[t.fingerId].order, t.fingerId);
    if (down.size() < 2) return;
    std::sort(down.begin(), down.end());
    s_.pairActive = true;
    s_.pairA = down[0].second;
    s_.pairB = down[1].second;
    for (const auto& [order, id] : down) {
      FingerState& f = s_.fingers[id];
      f.inPair = true;
      if (f.dragging) {
        f.dragging = false;
        raise(make(GestureType::DragEnd, *touch(id), f));
      }
    }
    const eng::Touch &a = *touch(s_.pairA), &b = *touch(s_.pairB);
    s_.pairStart = (a.position + b.position) * 0.5f;
    s_.pairStartTime = now_;
    s_.pairDistance = glm::length(b.position - a.position);
    s_.pairAngle = angleOf(b.position - a.position);
    raise(makePair(GestureType::TouchStart2Fingers, a, b));
  }

  // TouchDown comes first, then DragStart once the threshold is passed, then Drag if the finger
  // moved, possibly all in one frame. A dragging finger cannot start a long tap, but one whose
  // long tap has started can still turn into a drag.
  void held(const eng::Touch& t) {
    auto it = s_.fingers.find(t.fingerId);
    if (it == s_.fingers.end()) return;
    raise(make(GestureType::TouchDown, t, it->second));
    FingerState& f = s_.fingers[t.fingerId];  // a callback may have changed the map
    if (f.inPair) return;
    if (!f.dragging && glm::length(t.position - f.start) > settings_.dragThreshold) {
      f.dragging = true;
      raise(make(GestureType::DragStart, t, f));
    }
    FingerState& g = s_.fingers[t.fingerId];
    if (g.dragging && t.deltaPosition != glm::vec2(0.0f)) raise(make(GestureType::Drag, t, g));
    FingerState& h = s_.fingers[t.fingerId];
    if (!h.dragging && !h.longTapStarted &&
        now_ - h.startTime >= settings_.longTapTime - kTimeTolerance) {
      h.longTapStarted = true;
      raise(make(GestureType::LongTapStart, t, h));
    }
  }

  void heldPair() {
    if (!s_.pairActive) return;
    const eng::Touch* a = touch(s_.pairA);
    const eng::Touch* b = touch(s_.pairB);
    if (!a || !b || lifted(*a) || lifted(*b)) return;
    if (a->phase == eng::TouchPhase::Began || b->phase == eng::TouchPhase::Began) return;
    raise(makePair(GestureType::TouchDown2Fingers, *a, *b));
    float distance = glm::length(b->position - a->position);
    float angle = angleOf(b->position - a->position);
    float opened = distance - s_.pairDistance;
    float turned = turn(s_.pairAngle, angle);
    // The baselines move on every held frame, whether or not anything is raised, so the limits
    // apply to one frame's change and small steps do not add up. From 200 to 212 pixels opened is
    // 12: a PinchOut with deltaPinch 12 if minPinchLength is below 12.
    s_.pairDistance = distance;
    s_.pairAngle = angle;
    if (opened != 0 && std::abs(opened) > settings_.minPinchLength) {
      Gesture g = makePair(opened < 0 ? GestureType::PinchIn : GestureType::PinchOut, *a, *b);
      g.deltaPinch = std::abs(opened);
      raise(g);
    }
    if (turned != 0 && std::abs(turned) > settings_.minTwistAngle) {
      Gesture g = makePair(GestureType::Twist, *a, *b);
      g.twistAngle = turned;
      raise(g);
    }
  }

  void liftedFinger(const eng::Touch& t) {
    if (s_.pairActive && (t.fingerId == s_.pairA || t.fingerId == s_.pairB)) {
      // Cleared first, so that two fingers lifting in the same frame raise TouchUp2Fingers once.
      s_.pairActive = false;
      const eng::Touch* a = touch(s_.pairA);
      const eng::Touch* b = touch(s_.pairB);
      if (a && b) raise(makePair(GestureType::TouchUp2Fingers, *a, *b));
    }
    FingerState f = s_.fingers[t.fingerId];
    s_.fingers.erase(t.fingerId);
    raise(make(GestureType::TouchUp, t, f));
    if (f.dragging) {
      raise(make(GestureType::DragEnd, t, f));
      return;
    }
    // A cancelled touch gets TouchUp, and DragEnd if it was dragging, but never counts as a tap.
    if (f.inPair || t.phase != eng::TouchPhase::Ended) return;
    if (f.longTapStarted) {
      raise(make(GestureType::LongTap, t, f));
      return;
    }
    // Measured from lift to lift. Three quick taps in one place give SimpleTap, DoubleTap,
    // SimpleTap, because a double tap clears lastTapValid. The first SimpleTap is raised at once,
    // without waiting for a second.
    bool isDouble = s_.lastTapValid &&
                    now_ - s_.lastTapTime <= settings_.doubleTapTime + kTimeTolerance &&
                    glm::length(t.position - s_.lastTapPosition) <= settings_.doubleTapDistance;
    s_.lastTapValid = !isDouble;  // a third quick tap starts a new pair
    s_.lastTapTime = now_;
    s_.lastTapPosition = t.position;
    raise(make(isDouble ? GestureType::DoubleTap : GestureType::SimpleTap, t, f));
  }

  GestureSystem::State& s_;
  const GestureSettings& settings_;
  double now_;
  float dt_;
  const std::vector<eng::Touch>& fingers_;
};

GestureSystem::State* state() {
  GestureSystem* g = GestureSystem::current();
  return g ? &g->state() : nullptr;
}

// Ids start at 1, so 0 tells the caller that nothing was registered: no system is current or the
// callback is empty.
GestureSubscription add(GestureType type, GestureCallback callback, eng::Component* owner) {
  GestureSystem::State* s = state();
  if (!s || !callback) return 0;
  Subscription sub;
  sub.id = ++s->lastId;
  sub.owned = owner != nullptr;
  sub.owner = eng::Ref<eng::Component>(owner);
  sub.type = type;
  sub.callback = std::move(callback);
  s->subscriptions.push_back(std::move(sub));
  return s->lastId;
}

}  // namespace

// The input is updated first so that the finger list is this frame's. Unscaled time keeps taps and
// long taps working while the time scale is 0.
void GestureSystem::input() {
  if (eng::InputSystem* input = eng::InputSystem::current()) input->update();
  const eng::TimeState& time = engine_.timeState();
  Recognizer(*state_, settings, time.unscaledTime, static_cast<float>(time.unscaledDeltaTime),
             eng::Input::fingers())
      .run();
}

// Touch state is reset while subscriptions are kept. Recorded fingers go on the ignore list until
// they lift.
void GestureSystem::onSceneLoaded() {
  State& s = *state_;
  for (const auto& [id, finger] : s.fingers) s.fromUnloadedScene.insert(id);
  s.fingers.clear();
  s.pairActive = false;
  s.lastTapValid = false;  // a tap of the old scene pairs with no tap of the new one
}

GestureSubscription TouchGestures::subscribe(eng::Component& owner, GestureType type,
                                             GestureCallback callback) {
  return add(type, std::move(callback), &owner);
}

GestureSubscription TouchGestures::subscribe(GestureType type, GestureCallback callback) {
  return add(type, std::move(callback), nullptr);
}

// During a raise the flag alone stops further calls; the entry is erased when the outermost raise
// ends.
void TouchGestures::unsubscribe(GestureSubscription id) {
  GestureSystem::State* s = state();
  if (!s) return;
  for (Subscription& sub : s->subscriptions)
    if (sub.id == id) sub.removed = true;
  s->compact();
}

void TouchGestures::unsubscribeAll(const eng::Component& owner) {
  GestureSystem::State* s = state();
  if (!s) return;
  for (Subscription& sub : s->subscriptions)
    if (sub.owned && sub.owner.id() == owner.id()) sub.removed = true;
  s->compact();
}

// Includes subscribers whose owner is inactive, but not those whose owner is gone.
std::size_t TouchGestures::subscriberCount(GestureType type) {
  GestureSystem::State* s = state();
  if (!s) return 0;
  return static_cast<std::size_t>(
      std::count_if(s->subscriptions.begin(), s->subscriptions.end(), [&](const Subscription& sub) {
        return !sub.removed && sub.type == type && (!sub.owned || sub.owner.get());
      }));
}

GestureSettings& TouchGestures::settings() {
  // Gives callers a valid object when no system is current; changes made to it are not carried
  // into a system created later.
  static GestureSettings detached;
  GestureSystem* g = GestureSystem::current();
  return g ? g->settings : detached;
}

}  // namespace arbook::gestures
