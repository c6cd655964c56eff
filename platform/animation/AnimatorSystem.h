#pragma once
// The animation update (Engine.h frame step 6): every enabled Animator and LegacyAnimation, in
// the order they were enabled, advances by the frame's game delta time.
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Ref.h"

namespace eng {

class Animator;
class LegacyAnimation;

class AnimatorSystem : public EngineSystem {
 public:
  explicit AnimatorSystem(Engine& engine);
  ~AnimatorSystem() override;

  // The system of the running engine, or null when the engine runs without it.
  static AnimatorSystem* current();

  void animate(double deltaTime) override;

  void add(Animator& animator);
  void remove(Animator& animator);
  void add(LegacyAnimation& player);
  void remove(LegacyAnimation& player);
  std::size_t animatorCount() const { return animators_.size(); }

 private:
  // Layers drawn by some enabled camera (for culling).
  static int visibleLayers();

  std::vector<Ref<Animator>> animators_;
  std::vector<Ref<LegacyAnimation>> players_;
  static AnimatorSystem* current_;
};

}  // namespace eng
