/*
 * Plays a controller's layered state machine on one object. Setters store parameter values, and
 * play and fade calls leave a pending request per layer; neither moves the animation until
 * update(). There each layer takes its request, advances its state or its transition, and adds
 * poses, events and root motion to a shared Motion. Only when all layers are done are the poses
 * applied, the events fired, OnAnimatorMove called and the object moved, in that order. values_
 * and layers_ are indexed like the graph of started_, so ensureStarted() must run before they are
 * changed.
 */
#include "platform/animation/Animator.h"
#include "platform/animation/Smoothing.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimatorSystem.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace eng {

bool AnimatorStateInfo::isName(std::string_view fullPath) const {
  // Compares hashes of the full path, so a bare state name doesn't match a state whose path has
  // more to it.
  return fullPathHash == animationHash(fullPath);
}

bool AnimatorTransitionInfo::isName(std::string_view name) const {
  // A zero hash marks a transition without a name and matches nothing.
  return nameHash != 0 && nameHash == animationHash(name);
}

void Animator::Awake() {
  ensureStarted();
}

void Animator::OnEnable() {
  // Registered only between enable and disable, and only if a system exists at that moment.
  if (AnimatorSystem* system = AnimatorSystem::current()) system->add(*this);
}

void Animator::OnDisable() {
  if (AnimatorSystem* system = AnimatorSystem::current()) system->remove(*this);
}

void Animator::setController(AnimatorControllerRef next) {
  controller = std::move(next);
  ensureStarted();
}

// Brings the running data in line with `controller`, which can also change as a plain field.
// Values of parameters found in both controllers with the same hash and type carry over; the
// layers start again in their default states. A Float at 2.5 stays 2.5 if the new graph has the
// same Float, but takes the new default if it is an Int there.
void Animator::ensureStarted() {
  if (controller == started_) return;
  std::vector<Value> kept;
  if (started_ && controller) {
    const auto& oldParams = started_->graph().parameters;
    const auto& newParams = controller->graph().parameters;
    kept.resize(newParams.size());
    for (std::size_t i = 0; i < newParams.size(); ++i) {
      int old = started_->graph().findParameter(newParams[i].nameHash);
      if (old >= 0 && oldParams[static_cast<std::size_t>(old)].type == newParams[i].type &&
          static_cast<std::size_t>(old) < values_.size())
        kept[i] = values_[static_cast<std::size_t>(old)];
      else
        kept[i] = {newParams[i].defaultFloat, newParams[i].defaultInt, newParams[i].defaultBool, 0};
    }
  }
  bool keep = started_ && controller;
  started_ = controller;
  restart();
  // restart() has just filled in the defaults, so the kept values go in after it.
  if (keep) values_ = std::move(kept);
}

void Animator::restart() {
  layers_.clear();
  values_.clear();
  if (!controller) return;
  const AnimatorGraph& g = controller->graph();
  for (const AnimatorParameter& p : g.parameters)
    values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool, 0});
  for (const AnimatorLayer& l : g.layers) {
    LayerState s;
    s.state = l.defaultState;
    s.weight = l.weight;
    layers_.push_back(s);
  }
}

void Animator::warnOnce(const std::string& what) const {
  // The set holds the full message text, so each different message is logged once per animator,
  // not every frame.
  if (warned_.insert(what).second)
    Log::warning("Animator on " + sceneObject().name() + ": " + what);
}

// Finds a parameter by hash and checks its type. An unknown id or a wrong type warns and gives -1,
// which callers treat as "do nothing" or "return zero".
int Animator::parameterIndex(int id, AnimatorParameterType type, bool) const {
  if (!controller) {
    warnOnce("no controller to hold parameters");
    return -1;
  }
  const AnimatorGraph& g = controller->graph();
  int index = g.findParameter(id);
  if (index < 0) {
    warnOnce("parameter " + std::to_string(id) +
             " (Animator::stringToHash of its name) does not exist in controller \"" +
             controller->name() + "\"");
    return -1;
  }
  AnimatorParameterType actual = g.parameters[static_cast<std::size_t>(index)].type;
  bool boolLike = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
  bool actualBoolLike =
      actual == AnimatorParameterType::Bool || actual == AnimatorParameterType::Trigger;
  // One mismatch is allowed: the Bool calls also work on a Trigger. The trigger calls don't work
  // on a Bool.
  if (actual != type && !(boolLike && actualBoolLike && type == AnimatorParameterType::Bool)) {
    warnOnce("parameter \"" + g.parameters[static_cast<std::size_t>(index)].name +
             "\" has another type");
    return -1;
  }
  return index;
}

void Animator::setFloat(int id, float value) {
  ensureStarted();
  int i = parameterIndex(id, AnimatorParameterType::Float, false);
  if (i >= 0) values_[static_cast<std::size_t>(i)].f = value;
}

void Animator::setFloat(int id, float target, float dampTime, float deltaTime) {
  ensureStarted();
  int i = parameterIndex(id, AnimatorParameterType::Float, false);
  if (i < 0) return;
  Value& v = values_[static_cast<std::size_t>(i)];
  // The velocity is kept with the parameter, so the damping continues smoothly from call to call.
  // Each call takes one step towards the target and has to be repeated to reach it.
  v.f = smoothDamp(v.f, target, v.velocity, dampTime, deltaTime);
}

float Animator::getFloat(int id) const {
  int i = parameterIndex(id, AnimatorParameterType::Float, true);
  // Getters don't start a new controller, so values_ may still have the size of the old one; the
  // size test covers that gap.
  return i >= 0 && static_cast<std::size_t>(i) < values_.size()
             ? values_[static_cast<std::size_t>(i)].f
             : 0;
}

void Animator::setInteger(int id, int value) {
  ensureStarted();
  int i = parameterIndex(id, AnimatorParameterType::Int, false);
  if (i >= 0) values_[static_cast<std::size_t>(i)].i = value;
}

int Animator::getInteger(int id) const {
  int i = parameterIndex(id, AnimatorParameterType::Int, true);
  return i >= 0 && static_cast<std::size_t>(i) < values_.size()
             ? values_[static_cast<std::size_t>(i)].i
             : 0;
}

void Animator::setBool(int id, bool value) {
  ensureStarted();
  int i = parameterIndex(id, AnimatorParameterType::Bool, false);
  if (i >= 0) values_[static_cast<std::size_t>(i)].b = value;
}

bool Animator::getBool(int id) const {
  int i = parameterIndex(id, AnimatorParameterType::Bool, true);
  return i >= 0 && static_cast<std::size_t>(i) < values_.size() &&
         values_[static_cast<std::size_t>(i)].b;
}

void Animator::setTrigger(int id) {
  ensureStarted();
  int i = parameterIndex(id, AnimatorParameterType::Trigger, false);
  // Stays set until a transition that has it as a condition starts, or resetTrigger() clears it.
  if (i >= 0) values_[static_cast<std::size_t>(i)].b = true;
}

void Animator::resetTrigger(int id) {
  ensureStarted();
  int i = parameterIndex(id, AnimatorParameterType::Trigger, false);
  if (i >= 0) values_[static_cast<std::size_t>(i)].b = false;
}

// ---------------------------------------------------------------------------------------------
// States

const AnimatorState* Animator::stateAt(int layer, int state) const {
  // Out-of-range layers and states give null. Callers rely on that for `next`, which is -1 outside
  // a transition.
  if (!controller || layer < 0 || layer >= static_cast<int>(controller->graph().layers.size()))
    return nullptr;
  const auto& states = controller->graph().layers[static_cast<std::size_t>(layer)].states;
  return state >= 0 && state < static_cast<int>(states.size())
             ? &states[static_cast<std::size_t>(state)]
             : nullptr;
}

bool Animator::StateClips::looping() const {
  // One looping clip is enough to make a blended state count as looping.
  for (int i = 0; i < count; ++i)
    if (clips[i].clip->isLooping()) return true;
  return false;
}

// Works out which clips a state plays now: its single clip, or the one or two blend entries around
// the parameter's value. The search expects thresholds in rising order. Clips the controller
// doesn't have and clips of weight 0 are left out without scaling up the rest, so the count can be
// 0.
Animator::StateClips Animator::clipsOf(const AnimatorState& s) const {
  StateClips out;
  auto add = [&](const std::string& name, float weight) {
    if (const AnimationClip* c = controller->clip(name); c && weight > 0)
      out.clips[out.count++] = {c, weight};
  };
  if (!s.clip.empty()) {
    add(s.clip, 1);
  } else if (!s.blend.empty()) {
    float v = values_[static_cast<std::size_t>(s.blendParameter)].f;
    const auto& m = s.blend;
    if (v <= m.front().threshold) {
      add(m.front().clip, 1);
    } else if (v >= m.back().threshold) {
      add(m.back().clip, 1);
    } else {
      std::size_t i = 0;
      while (i + 1 < m.size() && m[i + 1].threshold <= v) ++i;
      float span = m[i + 1].threshold - m[i].threshold;
      // With thresholds 0, 2 and 6 and a value of 3, i is 1 and w is (3 - 2) / 4 = 0.25: the
      // second clip gets 0.75, the third 0.25.
      float w = span > 0 ? (v - m[i].threshold) / span : 1.0f;
      add(m[i].clip, 1 - w);
      add(m[i + 1].clip, w);
    }
  }
  return out;
}

float Animator::stateLength(const AnimatorState& s) const {
  StateClips clips = clipsOf(s);
  // A state without clips still needs time to pass for exit times and fades, so it counts as one
  // second long.
  if (clips.count == 0) return 1.0f;
  float length = 0;
  for (int i = 0; i < clips.count; ++i)
    length += clips.clips[i].clip->length * clips.clips[i].weight;
  // Weighted mean: 1 s at 0.75 and 2 s at 0.25 make 1.25 s. The lower bound protects the division
  // in stateRate().
  return std::max(length, 1e-4f);
}

// Cycles per second: a 2 s state at speed 1 gives 0.5. A negative speed or parameter runs the time
// backwards.
float Animator::stateRate(const AnimatorState& s) const {
  float multiplier =
      s.speedParameter >= 0 ? values_[static_cast<std::size_t>(s.speedParameter)].f : 1.0f;
  return s.speed * multiplier / stateLength(s);
}

bool Animator::hasState(int layer, int stateId) const {
  if (!controller || layer < 0 || layer >= static_cast<int>(controller->graph().layers.size()))
    return false;
  return controller->graph().layers[static_cast<std::size_t>(layer)].findState(stateId) >= 0;
}

// Stores a state change for the next update. A negative layer means the first layer that has the
// state; an unknown state or layer warns and changes nothing. A later request on the same layer
// replaces one not yet taken.
void Animator::request(int stateId, int layer, Pending pending, bool fixed) {
  ensureStarted();
  if (!controller) {
    warnOnce("no controller to play states");
    return;
  }
  const auto& graphLayers = controller->graph().layers;
  int target = layer;
  if (layer < 0)
    for (std::size_t i = 0; i < graphLayers.size() && target < 0; ++i)
      if (graphLayers[i].findState(stateId) >= 0) target = static_cast<int>(i);
  if (target < 0 || target >= static_cast<int>(graphLayers.size()) ||
      graphLayers[static_cast<std::size_t>(target)].findState(stateId) < 0) {
    warnOnce("state " + std::to_string(stateId) +
             " (Animator::stringToHash of its name) could not be found in controller \"" +
             controller->name() + "\"");
    return;
  }
  LayerState& l = layers_[static_cast<std::size_t>(target)];
  pending.state = graphLayers[static_cast<std::size_t>(target)].findState(stateId);
  if (!fixed) {
    const AnimatorState* current = stateAt(target, l.state);
    // Normalised durations are fractions of the current state's length: 0.25 of a 2 s state
    // becomes 0.5 s.
    pending.duration *= current ? stateLength(*current) : 1.0f;
  }
  l.pending = pending;
  l.hasPending = true;
}

void Animator::play(int stateId, int layer, float normalizedTime) {
  // Duration 0 makes the next update cut straight to the state.
  request(stateId, layer, {-1, normalizedTime, 0}, true);
}

void Animator::crossFade(int stateId, float normalizedDuration, int layer,
                         float normalizedTimeOffset) {
  // The -1 is a placeholder; request() fills in the state's index.
  request(stateId, layer, {-1, normalizedTimeOffset, std::max(0.0f, normalizedDuration)}, false);
}

void Animator::crossFadeInFixedTime(int stateId, float seconds, int layer,
                                    float normalizedTimeOffset) {
  request(stateId, layer, {-1, normalizedTimeOffset, std::max(0.0f, seconds)}, true);
}

AnimatorStateInfo Animator::currentStateInfo(int layer) const {
  const_cast<Animator*>(this)->ensureStarted();
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
  const LayerState& l = layers_[static_cast<std::size_t>(layer)];
  const AnimatorState* s = stateAt(layer, l.state);
  if (!s) return {};
  float multiplier =
      s->speedParameter >= 0 ? values_[static_cast<std::size_t>(s->speedParameter)].f : 1.0f;
  // The time is not wrapped, so 2.3 means two cycles played and 0.3 of the third.
  return {s->fullPathHash, s->nameHash,           static_cast<float>(l.time),
          stateLength(*s), s->speed * multiplier, clipsOf(*s).looping()};
}

AnimatorStateInfo Animator::nextStateInfo(int layer) const {
  const_cast<Animator*>(this)->ensureStarted();
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
  const LayerState& l = layers_[static_cast<std::size_t>(layer)];
  const AnimatorState* s = stateAt(layer, l.next);
  if (!s) return {};
  return {s->fullPathHash, s->nameHash, static_cast<float>(l.nextTime),
          stateLength(*s), s->speed,    clipsOf(*s).looping()};
}

AnimatorTransitionInfo Animator::transitionInfo(int layer) const {
  const_cast<Animator*>(this)->ensureStarted();
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
  const LayerState& l = layers_[static_cast<std::size_t>(layer)];
  const AnimatorState* next = stateAt(layer, l.next);
  if (!next) return {};
  AnimatorTransitionInfo info;
  info.fullPathHash = next->fullPathHash;
  info.normalizedTime = l.progress;
  info.duration = l.duration;
  // Fades asked for by code have no graph transition, so the name and the any-state mark are left
  // at their defaults.
  if (l.transition >= 0) {
    const AnimatorTransition& t = controller->graph()
                                      .layers[static_cast<std::size_t>(layer)]
                                      .transitions[static_cast<std::size_t>(l.transition)];
    info.nameHash = t.nameHash;
    info.anyState = t.from < 0;
  }
  return info;
}

bool Animator::isInTransition(int layer) const {
  // A fade that was requested but not yet taken by an update doesn't count.
  return layer >= 0 && layer < static_cast<int>(layers_.size()) &&
         layers_[static_cast<std::size_t>(layer)].next >= 0;
}

int Animator::layerCount() const {
  const_cast<Animator*>(this)->ensureStarted();
  return static_cast<int>(layers_.size());
}

int Animator::layerIndex(std::string_view name) const {
  if (!controller) return -1;
  const auto& graphLayers = controller->graph().layers;
  for (std::size_t i = 0; i < graphLayers.size(); ++i)
    if (graphLayers[i].name == name) return static_cast<int>(i);
  return -1;
}

std::string Animator::layerName(int layer) const {
  if (!controller || layer < 0 || layer >= static_cast<int>(controller->graph().layers.size()))
    return {};
  return controller->graph().layers[static_cast<std::size_t>(layer)].name;
}

float Animator::layerWeight(int layer) const {
  return layer >= 0 && layer < static_cast<int>(layers_.size())
             ? layers_[static_cast<std::size_t>(layer)].weight
             : 0;
}

void Animator::setLayerWeight(int layer, float weight) {
  ensureStarted();
  // An index out of range is ignored without a warning. The weight set here lasts until restart()
  // puts back the graph's own.
  if (layer >= 0 && layer < static_cast<int>(layers_.size()))
    layers_[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// ---------------------------------------------------------------------------------------------
// Update

bool Animator::conditionsHold(const AnimatorTransition& t) const {
  // Every condition has to hold; a transition without conditions passes at once.
  for (const AnimatorCondition& c : t.conditions) {
    const Value& v = values_[static_cast<std::size_t>(c.parameter)];
    bool isInt = controller->graph().parameters[static_cast<std::size_t>(c.parameter)].type ==
                 AnimatorParameterType::Int;
    float number = isInt ? static_cast<float>(v.i) : v.f;
    bool holds = false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        holds = v.b;
        break;
      case AnimatorConditionMode::IfNot:
        holds = !v.b;
        break;
      case AnimatorConditionMode::Greater:
        holds = number > c.threshold;
        break;
      case AnimatorConditionMode::Less:
        holds = number < c.threshold;
        break;
      case AnimatorConditionMode::Equals:
        // Equality tests the integer value against the rounded threshold, so a threshold stored as
        // 2.9999 still matches 3.
        holds = v.i == static_cast<int>(std::lround(c.threshold));
        break;
      case AnimatorConditionMode::NotEqual:
        holds = v.i != static_cast<int>(std::lround(c.threshold));
        break;
    }
    if (!holds) return false;
  }
  return true;
}

// Whether playback from before to after passed the transition's exit time. Exit times below 1 are
// passed once per loop; from 1 on, once the state has played that long.
bool Animator::exitTimePassed(const AnimatorTransition& t, double before, double after,
                              bool looping) const {
  // After the exit time this stays true on later updates, so a condition met late can still start
  // the transition.
  if (t.exitTime >= 1 || !looping) return after >= t.exitTime;
  // k is the first loop whose exit point lies after `before`. With exit time 0.75, going from 1.6
  // to 1.8 gives k = 1 and 1.75 <= 1.8, so it passed. Starting from exactly 1.75 gives k = 2, so
  // the same point isn't counted twice.
  double k = std::max(0.0, std::floor(before - t.exitTime) + 1);
  return k + t.exitTime <= after;
}

void Animator::startTransition(LayerState& l, const AnimatorLayer& graph, int index) {
  const AnimatorTransition& t = graph.transitions[static_cast<std::size_t>(index)];
  // The triggers this transition tested are used up, so one setTrigger() doesn't start a second
  // transition. Its other parameters keep their values.
  for (const AnimatorCondition& c : t.conditions)
    if (controller->graph().parameters[static_cast<std::size_t>(c.parameter)].type ==
        AnimatorParameterType::Trigger)
      values_[static_cast<std::size_t>(c.parameter)].b = false;
  const AnimatorState& source = graph.states[static_cast<std::size_t>(l.state)];
  // A duration that isn't fixed is a fraction of the source state's length.
  float seconds = t.fixedDuration ? t.duration : t.duration * stateLength(source);
  if (seconds <= 0) {
    l.state = t.to;
    l.time = t.offset;
    // Lets events lying exactly on the start offset fire in the next update.
    l.entered = true;
    return;
  }
  l.next = t.to;
  l.nextTime = t.offset;
  l.nextEntered = true;
  l.progress = 0;
  l.duration = seconds;
  l.transition = index;
}

// Moves one state forward and adds its clips' share to `motion`. Events are only noted down here,
// because a handler could change this animator while its layers are still being advanced.
void Animator::advance(std::size_t layer, int state, double& time, bool& entered, float dt,
                       float weight, Motion& motion) {
  const AnimatorState& s =
      controller->graph().layers[layer].states[static_cast<std::size_t>(state)];
  StateClips clips = clipsOf(s);
  double before = time;
  time += static_cast<double>(dt) * stateRate(s);
  for (int i = 0; i < clips.count; ++i) {
    const AnimationClip* clip = clips.clips[i].clip;
    float w = weight * clips.clips[i].weight;
    if (!clip->events.empty() && w > 0) motion.events.push_back({clip, before, time, entered});
    if (!clip->curves.empty())
      motion.poses.add(clip->curves, clip->cycleTime(time), w * layers_[layer].weight, transform());
    // Root motion comes from the base layer alone; other layers add only poses and events.
    if (layer == 0) {
      // A clip that doesn't loop carries the object only inside its single cycle: going from 0.9
      // to 1.2 counts 0.1 cycles, and nothing after that.
      double cycles = clip->isLooping() ? time - before
                                        : std::clamp(time, 0.0, 1.0) - std::clamp(before, 0.0, 1.0);
      motion.move += clip->rootPosition * static_cast<float>(cycles) * w;
      motion.turn += clip->rootRotation * static_cast<float>(cycles) * w;
    }
  }
  entered = false;
}

void Animator::updateLayer(std::size_t index, float dt, Motion& motion) {
  LayerState& l = layers_[index];
  const AnimatorLayer& graph = controller->graph().layers[index];
  // Requests come first and override a running transition.
  if (l.hasPending) {
    l.hasPending = false;
    // A cut also drops a transition in progress; the new state is then advanced in this same
    // update.
    if (l.pending.duration <= 0 || l.state < 0) {
      l.state = l.pending.state;
      l.time = l.pending.normalizedTime;
      l.entered = true;
      l.next = -1;
      l.transition = -1;
    } else {
      // If a fade was already running, its target is dropped and the new fade starts from the
      // state it was leaving.
      l.next = l.pending.state;
      l.nextTime = l.pending.normalizedTime;
      l.nextEntered = true;
      l.progress = 0;
      l.duration = l.pending.duration;
      l.transition = -1;
    }
  }
  if (l.next >= 0) {
    // Both states use the progress from before this step, so their weights add up to 1. With dt
    // 0.1 and a duration of 0.5 the new state's weight goes 0, 0.2, 0.4 and so on.
    float w = l.progress;
    advance(index, l.state, l.time, l.entered, dt, 1 - w, motion);
    advance(index, l.next, l.nextTime, l.nextEntered, dt, w, motion);
    l.progress = l.duration > 0 ? l.progress + dt / l.duration : 1.0f;
    if (l.progress >= 1) {
      l.state = l.next;
      // The new state keeps the time it reached during the fade instead of starting again.
      l.time = l.nextTime;
      l.entered = l.nextEntered;
      l.next = -1;
      l.transition = -1;
      l.progress = 0;
    }
    // Graph transitions aren't looked at during a fade, so only a request can interrupt one.
    return;
  }
  // Exit times need both ends of the step, and advance() overwrites l.time.
  double before = l.time;
  advance(index, l.state, l.time, l.entered, dt, 1, motion);
  const AnimatorState& current = graph.states[static_cast<std::size_t>(l.state)];
  bool looping = clipsOf(current).looping();
  auto passes = [&](int t) {
    const AnimatorTransition& tr = graph.transitions[static_cast<std::size_t>(t)];
    // Without this an any-state transition whose conditions stay true would keep restarting its
    // own target.
    if (tr.from < 0 && tr.to == l.state && !tr.canTransitionToSelf) return false;
    if (tr.hasExitTime && !exitTimePassed(tr, before, l.time, looping)) return false;
    return conditionsHold(tr);
  };
  // Any-state transitions are tried before the state's own, each list in its order, and the first
  // that passes wins.
  for (int t : graph.anyStateTransitions)
    if (passes(t)) return startTransition(l, graph, t);
  for (int t : current.transitions)
    if (passes(t)) return startTransition(l, graph, t);
}

void Animator::update(float deltaTime) {
  ensureStarted();
  // Cleared before the early returns, so a skipped update doesn't leave the last step's motion
  // behind.
  deltaPosition_ = glm::vec3(0);
  deltaRotation_ = glm::quat(1, 0, 0, 0);
  if (!controller) return;
  if (cullingMode == AnimatorCullingMode::CullCompletely && !visible_) return;
  // The noted events point at clips owned by the controller, and a handler may call
  // setController().
  AnimatorControllerRef playing = controller;  // alive while its events run
  float dt = deltaTime * speed;
  Motion motion;
  for (std::size_t i = 0; i < layers_.size(); ++i) updateLayer(i, dt, motion);

  // An unseen object under CullUpdateTransforms still advances its time and fires events, but
  // isn't posed or moved.
  bool moves = cullingMode != AnimatorCullingMode::CullUpdateTransforms || visible_;
  if (applyRootMotion && moves) {
    Transform& t = transform();
    glm::quat r = t.rotation();
    // Local motion is scaled and then turned into world space.
    deltaPosition_ = r * (motion.move * t.lossyScale());
    // Turns the local rotation into a world one, so that putting it in front of the current
    // rotation equals turning about the object's own axes.
    deltaRotation_ = glm::normalize(r * eulerDegreesToQuat(motion.turn) * glm::inverse(r));
  }
  SceneObject& target = sceneObject();
  // Poses first: the parts they point at are all alive until an event handler runs.
  if (moves && target.activeInHierarchy()) motion.poses.apply();
  for (const Motion::Events& e : motion.events)
    fireAnimationEvents(*e.clip, e.from, e.to, e.includeStart, target);
  // Checked again because an event handler may have switched the object off.
  if (!moves || !sceneObject().activeInHierarchy()) return;

  // Copied first, since a handler may add or remove components while the list is being walked.
  std::vector<Ref<Component>> receivers;
  for (auto& c : target.components())
    if (c.get() != this && c->isActiveAndEnabled()) receivers.push_back(Ref<Component>(c.get()));
  // Tested again before its turn, as an earlier receiver may have disabled or destroyed it.
  for (Ref<Component> r : receivers)
    if (Component* c = r.get(); c && c->isActiveAndEnabled()) {
      try {
        c->OnAnimatorMove();
      } catch (const std::exception& e) {
        Log::error(c->className() + ".OnAnimatorMove: " + e.what());
      }
    }
  // Takes the unscaled deltaTime, because the step has to become a velocity in real seconds. A
  // component set as handler takes over the move.
  if (applyRootMotion && !rootMotionHandler_) moveByRootMotion(deltaTime);
}

glm::vec3 Animator::rootPosition() const {
  // Where the object goes with this update's step added. Once the transform has been moved, the
  // same call would count the step twice.
  return transform().position() + deltaPosition_;
}

glm::quat Animator::rootRotation() const {
  return glm::normalize(deltaRotation_ * transform().rotation());
}

void Animator::setRootMotionHandler(Component* handler) {
  rootMotionHandler_ = Ref<Component>(handler);
}

void Animator::moveByRootMotion(float deltaTime) {
  Rigidbody* rb = getComponent<Rigidbody>();
  if (rb && rb->isActiveAndEnabled()) {
    if (rb->isKinematic) {
      // A kinematic body is moved by target position; one under physics gets a velocity instead,
      // so collisions still act on it.
      rb->movePosition(rootPosition());
    } else if (deltaTime > 0) {
      glm::vec3 v = deltaPosition_ / deltaTime;
      // The vertical speed stays the body's own, so gravity goes on and vertical root motion is
      // ignored. A step of 0.03 in 0.02 s gives 1.5 units per second.
      rb->setVelocity({v.x, rb->velocity().y, v.z});
    }
    rb->moveRotation(rootRotation());
    return;
  }
  transform().setPositionAndRotation(rootPosition(), rootRotation());
}

REGISTER_COMPONENT(Animator, field("controller", &Animator::controller),
                   field("speed", &Animator::speed),
                   field("applyRootMotion", &Animator::applyRootMotion),
                   field("cullingMode", &Animator::cullingMode))

}  // namespace eng
