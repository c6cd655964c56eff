#pragma once
// The animation state machine of a scene object. It runs a controller (AnimatorController.h):
// every frame, in the animation phase of the frame (Engine.h step 6), each layer advances its
// state's normalised time, takes the first transition whose conditions hold, blends through it,
// fires the animation events it passes and sums the root motion of the base layer.
//
//   animator.setFloat("forward", amount, 0.1f, Time::deltaTime());  // damped
//   animator.setBool("attack", true);
//   animator.crossFade("Base Layer.Death", 0.1f);
//   if (animator.currentStateInfo(0).fullPathHash == Animator::stringToHash("Attack.AttackStart"))
//
// Play and cross-fade requests, like parameter changes, take effect at the next animation update,
// so what a component asks for in Update shows in the state information from that frame's
// animation phase on (in LateUpdate, and in the next frame's Update).
//
// Root motion: with applyRootMotion, the states' root displacement and rotation over the frame
// are in deltaPosition() and deltaRotation() (zero and identity without it). After each update
// the animator calls OnAnimatorMove() on every enabled component of its object. It then moves the
// object itself (through its Rigidbody when there is one: a dynamic body gets the horizontal
// velocity, keeping its vertical one) unless a component has taken root motion over with
// setRootMotionHandler(), in which case that component's OnAnimatorMove() does the moving.
//
// Culling: AlwaysAnimate always updates; CullUpdateTransforms updates the state machine but moves
// nothing while no camera renders the object's layer; CullCompletely does not update then.
//
// Names and ids: every state, transition, parameter and layer name is used through
// stringToHash(name), which is the same in every run. Unknown parameters and states are logged
// once per name as warnings and otherwise ignored.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <set>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace eng {

enum class AnimatorCullingMode { AlwaysAnimate, CullUpdateTransforms, CullCompletely };

struct AnimatorStateInfo {
  int fullPathHash = 0;      // "Base Layer.Grounded"
  int shortNameHash = 0;     // "Grounded"
  float normalizedTime = 0;  // cycles since the state began: 1.25 is a quarter into the second loop
  float length = 0;          // seconds of one cycle at speed 1
  float speed = 1;           // the state's speed (with its speed parameter)
  bool loop = false;
  bool isName(std::string_view fullPath) const;
};

struct AnimatorTransitionInfo {
  int nameHash = 0;      // the transition's name ("TAttack"); 0 for unnamed ones and cross-fades
  int fullPathHash = 0;  // of the destination state
  float normalizedTime = 0;  // 0 at the start of the blend, 1 at its end
  float duration = 0;        // seconds
  bool anyState = false;
  bool isName(std::string_view name) const;
};

class Animator : public Component {
 public:
  AnimatorControllerRef controller;  // scene field "controller": the resource path
  float speed = 1.0f;
  bool applyRootMotion = false;
  AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;

  static int stringToHash(std::string_view name) { return animationHash(name); }

  // Swapping the controller restarts every layer in its default state; parameters that the new
  // controller also has (same name and type) keep their values.
  void setController(AnimatorControllerRef next);
  const AnimatorControllerRef& runtimeAnimatorController() const { return controller; }
  bool hasController() const { return controller != nullptr; }

  // Parameters, by name or by id.
  void setFloat(std::string_view name, float value) { setFloat(stringToHash(name), value); }
  void setFloat(int id, float value);
  // Moves the value towards the target with a critically damped spring of that time.
  void setFloat(std::string_view name, float target, float dampTime, float deltaTime) {
    setFloat(stringToHash(name), target, dampTime, deltaTime);
  }
  void setFloat(int id, float target, float dampTime, float deltaTime);
  float getFloat(std::string_view name) const { return getFloat(stringToHash(name)); }
  float getFloat(int id) const;
  void setInteger(std::string_view name, int value) { setInteger(stringToHash(name), value); }
  void setInteger(int id, int value);
  int getInteger(std::string_view name) const { return getInteger(stringToHash(name)); }
  int getInteger(int id) const;
  void setBool(std::string_view name, bool value) { setBool(stringToHash(name), value); }
  void setBool(int id, bool value);
  bool getBool(std::string_view name) const { return getBool(stringToHash(name)); }
  bool getBool(int id) const;
  void setTrigger(std::string_view name) { setTrigger(stringToHash(name)); }
  void setTrigger(int id);
  void resetTrigger(std::string_view name) { resetTrigger(stringToHash(name)); }
  void resetTrigger(int id);

  // Jumps to a state (full path or a short name unique in its layer; layer -1: the first layer
  // that has it) at a normalised time.
  void play(std::string_view state, int layer = -1, float normalizedTime = 0) {
    play(stringToHash(state), layer, normalizedTime);
  }
  void play(int stateId, int layer = -1, float normalizedTime = 0);
  // Blends into a state over a fraction of the current state's length.
  void crossFade(std::string_view state, float normalizedDuration, int layer = -1,
                 float normalizedTimeOffset = 0) {
    crossFade(stringToHash(state), normalizedDuration, layer, normalizedTimeOffset);
  }
  void crossFade(int stateId, float normalizedDuration, int layer = -1,
                 float normalizedTimeOffset = 0);
  // The same with the duration in seconds.
  void crossFadeInFixedTime(std::string_view state, float seconds, int layer = -1,
                            float normalizedTimeOffset = 0) {
    crossFadeInFixedTime(stringToHash(state), seconds, layer, normalizedTimeOffset);
  }
  void crossFadeInFixedTime(int stateId, float seconds, int layer = -1,
                            float normalizedTimeOffset = 0);
  bool hasState(int layer, int stateId) const;

  // What each layer is doing, as of the last update. During a transition the current state is
  // still the source; the destination is the next state.
  AnimatorStateInfo currentStateInfo(int layer) const;
  AnimatorStateInfo nextStateInfo(int layer) const;
  AnimatorTransitionInfo transitionInfo(int layer) const;
  bool isInTransition(int layer) const;

  int layerCount() const;
  int layerIndex(std::string_view name) const;  // -1 when absent
  std::string layerName(int layer) const;
  float layerWeight(int layer) const;
  void setLayerWeight(int layer, float weight);

  // Root motion of the last update (see above), world space.
  glm::vec3 deltaPosition() const { return deltaPosition_; }
  glm::quat deltaRotation() const { return deltaRotation_; }
  glm::vec3 rootPosition() const;  // the object's position with this frame's motion added
  glm::quat rootRotation() const;
  void setRootMotionHandler(Component* handler);
  Component* rootMotionHandler() const { return rootMotionHandler_.get(); }

  // Advances by deltaTime seconds (times speed). The animation system calls it every frame.
  void update(float deltaTime);
  // Whether the object's layer is drawn by a camera (for culling); set by the animation system.
  void setVisible(bool visible) { visible_ = visible; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Pending {
    int state = -1;
    float normalizedTime = 0;
    float duration = 0;  // seconds; 0 jumps at once
  };
  struct LayerState {
    int state = -1;
    double time = 0;  // normalised
    bool entered = true;
    int next = -1;
    double nextTime = 0;
    bool nextEntered = true;
    float progress = 0;
    float duration = 0;
    int transition = -1;  // index, or -1 for a cross-fade asked for in code
    float weight = 1;
    Pending pending;
    bool hasPending = false;
  };
  struct Value {
    float f = 0;
    int i = 0;
    bool b = false;
    float velocity = 0;  // for damped floats
  };

  // The clips a state plays now and their weights (a blend has at most two at once).
  struct WeightedClip {
    const AnimationClip* clip = nullptr;
    float weight = 0;
  };
  struct StateClips {
    WeightedClip clips[2];
    int count = 0;
    bool looping() const;
  };
  StateClips clipsOf(const AnimatorState& s) const;
  void ensureStarted();
  void restart();
  int parameterIndex(int id, AnimatorParameterType type, bool asking) const;
  const AnimatorState* stateAt(int layer, int state) const;
  float stateLength(const AnimatorState& s) const;
  float stateRate(const AnimatorState& s) const;
  void request(int stateId, int layer, Pending pending, bool fixed);
  struct Motion {
    glm::vec3 move{0.0f};
    glm::vec3 turn{0.0f};  // Euler degrees
    struct Events {
      const AnimationClip* clip;
      double from, to;
      bool includeStart;
    };
    std::vector<Events> events;
    PoseMixer poses;
  };
  void updateLayer(std::size_t index, float dt, Motion& motion);
  void advance(std::size_t layer, int state, double& time, bool& entered, float dt, float weight,
               Motion& motion);
  bool conditionsHold(const AnimatorTransition& t) const;
  bool exitTimePassed(const AnimatorTransition& t, double before, double after, bool looping) const;
  void startTransition(LayerState& layer, const AnimatorLayer& graph, int index);
  void moveByRootMotion(float deltaTime);
  void warnOnce(const std::string& what) const;

  AnimatorControllerRef started_;  // the controller the layers were set up for
  std::vector<LayerState> layers_;
  std::vector<Value> values_;
  glm::vec3 deltaPosition_{0.0f};
  glm::quat deltaRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Ref<Component> rootMotionHandler_;
  bool visible_ = true;
  mutable std::set<std::string> warned_;
};

}  // namespace eng

ARBOOK_ENUM(eng::AnimatorCullingMode, {"AlwaysAnimate", eng::AnimatorCullingMode::AlwaysAnimate},
            {"CullUpdateTransforms", eng::AnimatorCullingMode::CullUpdateTransforms},
            {"CullCompletely", eng::AnimatorCullingMode::CullCompletely})
