/*
 * Reads clips from JSON, writes them back, and answers two playback questions: where in its cycle
 * a clip is, and which events a span of playback crossed. Playback time is counted in cycles and
 * is not wrapped by the caller, so 2.25 means two full cycles and a quarter. fromJson checks
 * lengths and event times and sorts the events; cycleTime and fireAnimationEvents work on the
 * result.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

namespace eng {

namespace {

glm::vec3 readVector(const Json& j, const char* what) {
  glm::vec3 v;
  GlobalRefContext refs;
  try {
    FieldCodec<glm::vec3>::fromJson(j, v, refs);
  } catch (const FieldError& e) {
    // Adds the field's name, since the codec's own message can't tell which part of the clip was
    // wrong.
    throw FieldError(std::string(what) + ": " + e.what());
  }
  return v;
}

AnimationEvent readEvent(const Json& j) {
  if (!j.is_object() || !j.contains("function") || !j["function"].is_string())
    throw FieldError("an animation event needs a \"function\" name, got " + j.dump());
  AnimationEvent e;
  e.functionName = j["function"].get<std::string>();
  e.time = j.value("time", 0.0f);
  // Written as a negated range so that NaN is refused too.
  if (!(e.time >= 0 && e.time <= 1))
    throw FieldError("animation event \"" + e.functionName + "\" has a time outside 0..1");
  if (j.contains("argument")) e.argument = j["argument"];
  return e;
}

}  // namespace

AnimationClip AnimationClip::fromJson(const Json& d, std::string name) {
  if (!d.is_object()) throw FieldError("clip \"" + name + "\" must be an object");
  AnimationClip clip;
  // A "name" inside the description wins over the name passed in.
  clip.name = d.value("name", name);
  clip.length = d.value("length", 1.0f);
  // Playback divides by the length, so zero, negative and NaN lengths are refused here.
  if (!(clip.length > 0)) throw FieldError("clip \"" + clip.name + "\" needs a length above 0");
  GlobalRefContext refs;
  if (d.contains("wrapMode")) FieldCodec<WrapMode>::fromJson(d["wrapMode"], clip.wrapMode, refs);
  // "loop": true overrides a wrapMode read above; false or a missing "loop" leaves it alone.
  if (d.value("loop", false)) clip.wrapMode = WrapMode::Loop;
  if (d.contains("rootMotion")) {
    const Json& root = d["rootMotion"];
    if (root.contains("position")) clip.rootPosition = readVector(root["position"], "rootMotion");
    if (root.contains("rotation")) clip.rootRotation = readVector(root["rotation"], "rootMotion");
  }
  if (d.contains("events")) {
    if (!d["events"].is_array()) throw FieldError("clip \"" + clip.name + "\": events is a list");
    for (const Json& e : d["events"]) clip.events.push_back(readEvent(e));
    // Stable, so events at the same time keep the order they were written in and fire in that
    // order.
    std::stable_sort(
        clip.events.begin(), clip.events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
  if (d.contains("curves")) {
    if (!d["curves"].is_array()) throw FieldError("clip \"" + clip.name + "\": curves is a list");
    try {
      for (const Json& c : d["curves"]) clip.curves.push_back(TransformCurve::fromJson(c));
    } catch (const FieldError& e) {
      throw FieldError("clip \"" + clip.name + "\": " + e.what());
    }
  }
  return clip;
}

float AnimationClip::cycleTime(double normalizedTime) const {
  switch (wrapMode) {
    case WrapMode::Loop:
      // 2.25 gives 0.25; floor also handles time before the start, where -0.25 gives 0.75.
      return static_cast<float>(normalizedTime - std::floor(normalizedTime));
    case WrapMode::PingPong: {
      // One there-and-back trip spans two cycles: 1.25 is on the way back and gives 2 - 1.25 =
      // 0.75. Negative times count as 0.
      double f = std::fmod(std::max(normalizedTime, 0.0), 2.0);
      return static_cast<float>(f > 1 ? 2 - f : f);
    }
    default:
      // Once and ClampForever both hold the last pose after 1.
      return static_cast<float>(std::clamp(normalizedTime, 0.0, 1.0));
  }
}

Json AnimationClip::toJson() const {
  Json events = Json::array();
  for (const AnimationEvent& e : this->events) {
    Json j{{"time", e.time}, {"function", e.functionName}};
    // Left out when null, so that reading it back again gives an event without an argument.
    if (!e.argument.is_null()) j["argument"] = e.argument;
    events.push_back(j);
  }
  Json curves = Json::array();
  for (const TransformCurve& c : this->curves) curves.push_back(c.toJson());
  return Json{{"name", name},
              {"length", length},
              {"wrapMode", FieldCodec<WrapMode>::toJson(wrapMode)},
              {"rootMotion",
               {{"position", FieldCodec<glm::vec3>::toJson(rootPosition)},
                {"rotation", FieldCodec<glm::vec3>::toJson(rootRotation)}}},
              {"events", events},
              {"curves", curves}};
}

void FieldCodec<AnimationClip>::fromJson(const Json& j, AnimationClip& c, RefContext&) {
  // A non-object goes on with an empty name so that the clip reader raises its usual error. The
  // clip is assigned only after the whole description was read.
  c = AnimationClip::fromJson(j, j.is_object() ? j.value("name", std::string()) : std::string());
}

void fireAnimationEvents(const AnimationClip& clip, double from, double to, bool includeStart,
                         SceneObject& target) {
  // Backward playback fires nothing.
  if (clip.events.empty() || to < from) return;
  // A handler may destroy the target; the reference then goes empty and the remaining events are
  // dropped.
  ObjectRef self = target.ref();
  auto fire = [&](const AnimationEvent& e) {
    if (!self) return;
    bool received = e.argument.is_null()
                        ? target.sendMessage(e.functionName)
                        : target.sendMessage(e.functionName, Json::array({e.argument}));
    // An event nobody handles is most likely a misspelt name: say so once per clip and name.
    static std::set<std::string> reported;
    if (!received && reported.insert(clip.name + "/" + e.functionName).second)
      Log::warning("Animation event \"" + e.functionName + "\" of clip \"" + clip.name +
                   "\" has no receiver on " + target.name());
  };
  if (!clip.isLooping()) {
    // The start is excluded unless asked for, so an event on the border between two updates fires
    // once, at the end of the first span.
    for (const AnimationEvent& e : clip.events)
      if ((e.time > from || (includeStart && e.time >= from)) && e.time <= to) fire(e);
    return;
  }
  // At most a few cycles per update: a huge time step does not flood the handlers.
  double firstCycle = std::floor(from), lastCycle = std::min(std::floor(to), firstCycle + 4);
  for (double cycle = firstCycle; cycle <= lastCycle; ++cycle)
    for (const AnimationEvent& e : clip.events) {
      // Moves the event into this cycle: for a span from 0.9 to 2.2, an event at 0.5 is tried at
      // 0.5, 1.5 and 2.5, and only 1.5 fires.
      double at = cycle + e.time;
      if ((at > from || (includeStart && at >= from)) && at <= to) fire(e);
    }
}

}  // namespace eng
