/*
 * Plays an object's clips through one playback state per clip, matched by name. play() and
 * crossFade() only set up times, weights and fade targets; update(), run by AnimatorSystem while
 * the component is enabled, moves the weights, advances the times, fires events and applies the
 * wrap mode. syncStates() rebuilds the states from the public clips list, so changes to that list
 * are picked up at the next update or state lookup.
 */
#include "platform/animation/LegacyAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimatorSystem.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"

namespace eng {

const AnimationClip* LegacyAnimation::findClip(std::string_view name) const {
  for (const AnimationClip& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

// One state per clip, by name; states of clips still listed keep their playback.
void LegacyAnimation::syncStates() {
  std::vector<LegacyAnimationState> next;
  for (const AnimationClip& c : clips) {
    auto it = std::find_if(states_.begin(), states_.end(),
                           [&](const LegacyAnimationState& s) { return s.name == c.name; });
    LegacyAnimationState s;
    if (it != states_.end()) {
      s = *it;
    } else {
      s.name = c.name;
      // Copied only when the state is first made, so a wrap mode changed on the state survives
      // later syncs.
      s.wrapMode = c.wrapMode;
    }
    // Refreshed on every sync, unlike the wrap mode, so a clip whose length was edited plays at
    // its new length.
    s.length = c.length;
    next.push_back(s);
  }
  states_ = std::move(next);
}

// Each call rebuilds states_, so a pointer returned earlier must not be kept across another call,
// an update or a play.
LegacyAnimationState* LegacyAnimation::state(std::string_view name) {
  syncStates();
  for (LegacyAnimationState& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

float LegacyAnimation::clipLength(std::string_view name) const {
  const AnimationClip* c = findClip(name);
  return c ? c->length : 0;
}

// A clip of the same name is replaced and moves to the end of the list, while its state keeps its
// time, speed and wrap mode. Taking the clip by value lets a caller pass one that is itself in
// clips, as the erase cannot touch the copy.
void LegacyAnimation::addClip(AnimationClip added) {
  clips.erase(std::remove_if(clips.begin(), clips.end(),
                             [&](const AnimationClip& c) { return c.name == added.name; }),
              clips.end());
  clips.push_back(std::move(added));
  syncStates();
}

void LegacyAnimation::startIfStopped(LegacyAnimationState& s) {
  if (s.enabled) return;
  s.enabled = true;
  s.entered = true;
  // A reversed clip starts at its end; from 0 it would count as past its start on the first step.
  s.time = s.speed < 0 ? s.length : 0;
}

bool LegacyAnimation::play(std::string_view name) {
  LegacyAnimationState* target = state(name);
  if (!target) {
    Log::warning("LegacyAnimation on " + sceneObject().name() + ": no clip \"" + std::string(name) +
                 "\"");
    return false;
  }
  for (LegacyAnimationState& s : states_)
    if (&s != target) s.enabled = false, s.weight = s.targetWeight = 0;
  startIfStopped(*target);
  target->weight = target->targetWeight = 1;
  // Cancels a fade still in progress, so update() leaves the full weight alone.
  target->fadeRate = 0;
  return true;
}

bool LegacyAnimation::crossFade(std::string_view name, float fadeLength) {
  if (fadeLength <= 0) return play(name);
  LegacyAnimationState* target = state(name);
  if (!target) return play(name);  // logs the unknown clip
  for (LegacyAnimationState& s : states_) {
    s.targetWeight = &s == target ? 1.0f : 0.0f;
    // The rate is for a full change of weight: a fadeLength of 0.5 gives 2 per second, or 0.2 in a
    // 0.1 s update. A clip already at weight 0.4 therefore reaches its target in less than
    // fadeLength.
    s.fadeRate = 1.0f / fadeLength;
  }
  startIfStopped(*target);
  return true;
}

void LegacyAnimation::stop() {
  for (LegacyAnimationState& s : states_) s.enabled = false, s.time = 0, s.weight = 0;
}

void LegacyAnimation::stop(std::string_view name) {
  if (LegacyAnimationState* s = state(name)) s->enabled = false, s->time = 0, s->weight = 0;
}

bool LegacyAnimation::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(),
                     [](const LegacyAnimationState& s) { return s.enabled; });
}

bool LegacyAnimation::isPlaying(std::string_view name) const {
  return std::any_of(states_.begin(), states_.end(),
                     [&](const LegacyAnimationState& s) { return s.enabled && s.name == name; });
}

// Moves the time, fires the events passed, then applies the wrap mode. Events come first because
// Once resets the time to 0 at the end, which would lose the range just played.
void LegacyAnimation::advance(LegacyAnimationState& s, float dt) {
  const AnimationClip* c = findClip(s.name);
  if (!c || s.length <= 0) return;
  float before = s.time;
  s.time += dt * s.speed;
  float lo = std::min(before, s.time), hi = std::max(before, s.time);
  // The range is in clip lengths and may exceed 1: for a 2 s clip, going from 1.9 to 2.1 s passes
  // 0.95 to 1.05. Backwards playback fires no events.
  if (s.speed >= 0) fireAnimationEvents(*c, lo / s.length, hi / s.length, s.entered, sceneObject());
  s.entered = false;
  // The start counts as an end only for negative speed; otherwise a forward clip still at time 0
  // would stop at once.
  bool pastEnd = s.time >= s.length, pastStart = s.time <= 0 && s.speed < 0;
  switch (s.wrapMode) {
    case WrapMode::Once:
      if (pastEnd || pastStart) s.enabled = false, s.time = 0, s.weight = 0;
      break;
    case WrapMode::ClampForever:
      s.time = std::clamp(s.time, 0.0f, s.length);
      break;
    case WrapMode::Loop:
    case WrapMode::PingPong:
      break;  // time keeps counting; normalizedTime() shows the cycles
  }
}

void LegacyAnimation::update(float deltaTime) {
  syncStates();
  for (LegacyAnimationState& s : states_) {
    if (!s.enabled) continue;
    if (s.fadeRate > 0 && s.weight != s.targetWeight) {
      float step = s.fadeRate * deltaTime;
      // The min and max land exactly on the target, so the inequality test above ends the fade.
      s.weight = s.weight < s.targetWeight ? std::min(s.targetWeight, s.weight + step)
                                           : std::max(s.targetWeight, s.weight - step);
      // A clip that has faded out is stopped and rewound without advancing, so it fires no events
      // in this update.
      if (s.weight <= 0 && s.targetWeight <= 0) {
        s.enabled = false;
        s.time = 0;
        continue;
      }
    }
    advance(s, deltaTime);
  }
}

void LegacyAnimation::OnEnable() {
  // current() is null when the engine runs without the system; clips can then be started but
  // nothing here advances them.
  if (AnimatorSystem* system = AnimatorSystem::current()) system->add(*this);
  syncStates();
  if (playAutomatically && !clip.empty()) play(clip);
}

void LegacyAnimation::OnDisable() {
  if (AnimatorSystem* system = AnimatorSystem::current()) system->remove(*this);
  // Stopping also rewinds, so enabling the component again starts the default clip afresh instead
  // of resuming it.
  stop();
}

REGISTER_COMPONENT(LegacyAnimation, field("clips", &LegacyAnimation::clips),
                   field("clip", &LegacyAnimation::clip),
                   field("playAutomatically", &LegacyAnimation::playAutomatically))

}  // namespace eng
