#pragma once
// The legacy clip player: plays the clips listed on the object one at a time or blended by
// cross-fades, each with its own speed, time and wrap mode (the clip's, unless changed on its
// state). Updated in the animation phase of the frame; clip events fire as with the Animator.
//
//   auto* robot = getComponentInChildren<LegacyAnimation>();
//   robot->state("walk")->speed = 0.5f;
//   robot->crossFade("walk", 0.5f);
//
// Once clips stop (and rewind) at their end; Loop and PingPong go on; ClampForever holds the last
// frame and counts as playing. A clip played with a negative speed runs from its end backwards.
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/engine/Component.h"

namespace eng {

struct LegacyAnimationState {
  std::string name;
  float time = 0;  // seconds into the clip
  float speed = 1;
  float weight = 0;
  bool enabled = false;  // playing
  WrapMode wrapMode = WrapMode::Once;
  float length = 0;  // seconds
  float normalizedTime() const { return length > 0 ? time / length : 0; }

 private:
  friend class LegacyAnimation;
  float targetWeight = 0;
  float fadeRate = 0;  // weight per second
  bool entered = true;
};

class LegacyAnimation : public Component {
 public:
  std::vector<AnimationClip> clips;  // scene field: a list of clip descriptions
  std::string clip;                  // the default clip, played when enabled
  bool playAutomatically = true;

  // Starts the clip at once and stops every other (a clip already playing keeps its time).
  // Returns false for an unknown clip.
  bool play(std::string_view name);
  bool play() { return play(clip); }
  // Fades the clip in and every other out over fadeLength seconds.
  bool crossFade(std::string_view name, float fadeLength = 0.3f);
  void stop();
  void stop(std::string_view name);
  bool isPlaying() const;
  bool isPlaying(std::string_view name) const;
  // The state of a clip (speed, time, wrap mode, weight), or null for an unknown clip.
  LegacyAnimationState* state(std::string_view name);
  float clipLength(std::string_view name) const;  // seconds, 0 for an unknown clip
  void addClip(AnimationClip added);

  void update(float deltaTime);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void syncStates();
  const AnimationClip* findClip(std::string_view name) const;
  void startIfStopped(LegacyAnimationState& s);
  void advance(LegacyAnimationState& s, float dt);

  std::vector<LegacyAnimationState> states_;
};

}  // namespace eng
