#pragma once
// Animation controllers: the state machines an Animator runs, loaded from JSON files under
// content/ (by resource path without extension, e.g. "Animators/Hornet").
//
// A controller file:
//   {"parameters": [{"name": "forward", "type": "Float", "default": 0},
//                   {"name": "attack", "type": "Bool"}, {"name": "hits", "type": "Int"},
//                   {"name": "hit", "type": "Trigger"}],
//    "clips": {"Walk": {...AnimationClip.h...}, "Idle": {...}},
//    "layers": [{"name": "Base Layer", "weight": 1, "defaultState": "Grounded",
//                "states": [{"name": "Grounded", "clip": "Walk", "speed": 1,
//                            "speedParameter": "walkSpeed"},
//                           {"name": "Moving", "blend": {"parameter": "forward", "motions": [
//                               {"clip": "Idle", "threshold": 0},
//                               {"clip": "Walk", "threshold": 1}]}}],
//                "stateMachines": [{"name": "Attack", "defaultState": "AttackStart",
//                                   "states": [...], "stateMachines": [...]}],
//                "transitions": [{"name": "TAttack", "from": "Grounded",
//                                 "to": "Attack.AttackStart", "duration": 0.1,
//                                 "conditions": [{"parameter": "attack", "mode": "If"}]},
//                                {"from": "Any", "to": "Damage", "duration": 0.05,
//                                 "hasExitTime": false, ...}]}]}
//
// Names: a state's full path is the name of the state machine that holds it, a dot and its name:
// "Base Layer.Grounded" for a state of the layer's top machine (the layer's name), and
// "Attack.AttackStart" for a state of the sub-state machine "Attack". Transitions name their ends
// by full path, by a state name that is unique in the layer, or by a sub-state machine (its default
// state); "Any" starts a transition from any state. Names become ids through animationHash(),
// which is the same in every run.
//
// Transition keys: "duration" (fraction of the source state's length, or seconds with
// "fixedDuration": true), "hasExitTime" and "exitTime" (normalised time of the source state; below
// 1 it is passed once per loop), "offset" (normalised start time of the destination),
// "canTransitionToSelf" (any-state transitions only), "conditions" (all must hold: "If", "IfNot"
// on bools and triggers; "Greater", "Less" on floats and ints; "Equals", "NotEqual" on ints,
// against "threshold"). A trigger is used up by the transition it lets through.
//
// A blend state plays its clips together, weighted by the float parameter: its length is the
// weighted length of its clips, and root motion and events come from each clip by its weight.
//
// An override controller file swaps clips of another controller, keeping its state machines:
//   {"base": "Animators/TRex", "overrides": {"Walk": {"length": 0.8, "wrapMode": "Loop"}}}
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Resources.h"

namespace eng {

// The id of a state, transition, parameter or layer name (32-bit FNV-1a, as a signed int).
int animationHash(std::string_view name);

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
  std::string name;
  int nameHash = 0;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

struct AnimatorCondition {
  int parameter = -1;  // index into the controller's parameters
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
};

// One clip of a 1D blend: it weighs fully at its threshold of the blend parameter and fades out
// linearly towards its neighbours' thresholds.
struct BlendMotion {
  std::string clip;
  float threshold = 0;
};

struct AnimatorState {
  std::string name;
  std::string fullPath;
  int nameHash = 0;
  int fullPathHash = 0;
  std::string clip;  // clip name; empty: a state without motion (length 1 s) or a blend
  std::vector<BlendMotion> blend;  // by threshold, when the state blends clips
  int blendParameter = -1;         // index of the float parameter that blends them
  float speed = 1;
  int speedParameter = -1;       // index of a float parameter multiplying the speed, or -1
  std::vector<int> transitions;  // indices into the layer's transitions, in file order
};

struct AnimatorTransition {
  std::string name;
  int nameHash = 0;  // 0 when unnamed
  int from = -1;     // state index, -1 for any state
  int to = -1;
  float duration = 0.25f;
  bool fixedDuration = false;
  bool hasExitTime = false;
  float exitTime = 1.0f;
  float offset = 0;
  bool canTransitionToSelf = false;
  std::vector<AnimatorCondition> conditions;
};

struct AnimatorLayer {
  std::string name;
  int nameHash = 0;
  float weight = 1;
  int defaultState = 0;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::vector<int> anyStateTransitions;

  // The state with that full-path or (unique) short-name id, or -1.
  int findState(int hash) const;
};

// The state machines (layers, states, transitions, parameters) and the clips they play.
class AnimatorGraph {
 public:
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;

  int findParameter(int nameHash) const;
};

// What an Animator plays: a controller, or an override controller over one.
class RuntimeAnimatorController {
 public:
  virtual ~RuntimeAnimatorController() = default;
  virtual const AnimatorGraph& graph() const = 0;
  // The clip a state plays, by its name in the controller (after any override); null if none.
  virtual const AnimationClip* clip(const std::string& name) const = 0;
  // Every clip, by name.
  virtual std::vector<const AnimationClip*> animationClips() const = 0;
  // The resource path it was loaded from (empty when made in code).
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

 private:
  std::string name_;
};

class AnimatorController : public RuntimeAnimatorController {
 public:
  // Parses a controller description; throws FieldError naming what is wrong.
  static std::shared_ptr<AnimatorController> fromJson(const Json& description);

  const AnimatorGraph& graph() const override { return graph_; }
  const AnimationClip* clip(const std::string& name) const override;
  std::vector<const AnimationClip*> animationClips() const override;

 private:
  AnimatorGraph graph_;
  std::map<std::string, AnimationClip> clips_;
};

class AnimatorOverrideController : public RuntimeAnimatorController {
 public:
  explicit AnimatorOverrideController(std::shared_ptr<const RuntimeAnimatorController> base);

  // Plays replacement wherever the base plays the clip named original.
  void setOverride(const std::string& original, AnimationClip replacement);
  const std::shared_ptr<const RuntimeAnimatorController>& base() const { return base_; }

  const AnimatorGraph& graph() const override { return base_->graph(); }
  const AnimationClip* clip(const std::string& name) const override;
  std::vector<const AnimationClip*> animationClips() const override;

 private:
  std::shared_ptr<const RuntimeAnimatorController> base_;
  std::map<std::string, AnimationClip> overrides_;
};

template <>
struct ResourceKind<RuntimeAnimatorController> {
  static std::vector<std::string> extensions() { return {".json"}; }
  // Logs and returns null for a malformed file.
  static std::shared_ptr<RuntimeAnimatorController> load(const std::filesystem::path& file);
};

// A controller field, written in scene data as its resource path ("Animators/Hornet").
using AnimatorControllerRef = std::shared_ptr<const RuntimeAnimatorController>;

template <>
struct FieldCodec<AnimatorControllerRef> {
  static std::string typeName() { return "animator controller"; }
  static Json toJson(const AnimatorControllerRef& c);
  static void fromJson(const Json& j, AnimatorControllerRef& c, RefContext&);
};

}  // namespace eng

ARBOOK_ENUM(eng::AnimatorParameterType, {"Float", eng::AnimatorParameterType::Float},
            {"Int", eng::AnimatorParameterType::Int}, {"Bool", eng::AnimatorParameterType::Bool},
            {"Trigger", eng::AnimatorParameterType::Trigger})
ARBOOK_ENUM(eng::AnimatorConditionMode, {"If", eng::AnimatorConditionMode::If},
            {"IfNot", eng::AnimatorConditionMode::IfNot},
            {"Greater", eng::AnimatorConditionMode::Greater},
            {"Less", eng::AnimatorConditionMode::Less},
            {"Equals", eng::AnimatorConditionMode::Equals},
            {"NotEqual", eng::AnimatorConditionMode::NotEqual})
