#pragma once
// An animation clip as the animation kits see it: its length, how it wraps, the root motion it
// carries over one cycle and its animation events. Clips are data, written in controller files
// (AnimatorController.h) or in a LegacyAnimation's field:
//
//   "Walk": {"length": 1.2, "wrapMode": "Loop",
//            "rootMotion": {"position": [0, 0, 1.5], "rotation": [0, 10, 0]},
//            "events": [{"time": 0.5, "function": "OnStep", "argument": "left"}],
//            "curves": [{"path": "LegLeft", "rotation": [[0, 20, 0, 0], [0.5, -20, 0, 0], ...]}]}
//
// rootMotion: displacement (object's local space, scaled with it) and Euler rotation in degrees
// made over one cycle, spread evenly over it. events: named handlers (REGISTER_COMPONENT handler)
// called on the animated object when playback passes the normalised time (0 to 1) of the cycle,
// with the argument when one is given (an event that no component handles is warned about once).
// curves: local poses of the animated object's children over the cycle (ClipPose.h).
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/animation/ClipPose.h"
#include "platform/engine/FieldCodec.h"

namespace eng {

enum class WrapMode { Once, Loop, PingPong, ClampForever };

struct AnimationEvent {
  float time = 0;  // normalised, 0..1
  std::string functionName;
  Json argument;  // null: the handler takes no argument
};

struct AnimationClip {
  std::string name;
  float length = 1.0f;  // seconds at speed 1
  WrapMode wrapMode = WrapMode::Once;
  glm::vec3 rootPosition{0.0f};        // per cycle
  glm::vec3 rootRotation{0.0f};        // Euler degrees per cycle
  std::vector<AnimationEvent> events;  // by time
  std::vector<TransformCurve> curves;

  // Where in its cycle (0..1) the clip is after `normalizedTime` cycles, by its wrap mode.
  float cycleTime(double normalizedTime) const;

  bool isLooping() const { return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong; }
  // Throws FieldError for a malformed description.
  static AnimationClip fromJson(const Json& description, std::string name);
  Json toJson() const;
};

// Sends the events whose time lies in the normalised span (from, to] of playback (from included
// when includeStart), to the object's named handlers. Looping clips fire once per cycle passed.
class SceneObject;
void fireAnimationEvents(const AnimationClip& clip, double from, double to, bool includeStart,
                         SceneObject& target);

template <>
struct FieldCodec<AnimationClip> {
  static std::string typeName() { return "animation clip"; }
  static Json toJson(const AnimationClip& c) { return c.toJson(); }
  static void fromJson(const Json& j, AnimationClip& c, RefContext&);
};

}  // namespace eng

ARBOOK_ENUM(eng::WrapMode, {"Once", eng::WrapMode::Once}, {"Loop", eng::WrapMode::Loop},
            {"PingPong", eng::WrapMode::PingPong}, {"ClampForever", eng::WrapMode::ClampForever})
