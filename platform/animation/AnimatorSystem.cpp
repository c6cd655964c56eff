/*
 * Advances registered Animators, then LegacyAnimation players, once per animate() call.
 * LegacyAnimation joins and leaves its list from OnEnable and OnDisable through current(), which
 * names the system constructed last. Before its update, an Animator is told whether some camera's
 * culling mask includes its object's layer.
 */
#include "platform/animation/AnimatorSystem.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/animation/LegacyAnimation.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"

namespace eng {

AnimatorSystem* AnimatorSystem::current_ = nullptr;

AnimatorSystem::AnimatorSystem(Engine&) {
  current_ = this;
}

AnimatorSystem::~AnimatorSystem() {
  // A system constructed later may already have replaced this one as current_, so only the
  // registered one clears it.
  if (current_ == this) current_ = nullptr;
}

AnimatorSystem* AnimatorSystem::current() {
  return current_;
}

int AnimatorSystem::visibleLayers() {
  int mask = 0;
  for (Camera* c : Camera::allCameras()) mask |= c->cullingMask;
  return mask;
}

void AnimatorSystem::animate(double deltaTime) {
  bool culling = std::any_of(animators_.begin(), animators_.end(), [](const Ref<Animator>& a) {
    Animator* animator = a.get();
    return animator && animator->cullingMode != AnimatorCullingMode::AlwaysAnimate;
  });
  // -1 has all bits set: with no culling animator the cameras are not scanned and the layer test
  // below passes.
  int visible = culling ? visibleLayers() : -1;
  // Copies: an update may enable or disable animators.
  for (Ref<Animator> ref : std::vector<Ref<Animator>>(animators_)) {
    Animator* a = ref.get();
    // Checked at each turn because an earlier update in this loop may have disabled this animator.
    if (!a || !a->isActiveAndEnabled()) continue;
    a->setVisible(((static_cast<unsigned>(visible) >> a->sceneObject().layer()) & 1u) != 0);
    a->update(static_cast<float>(deltaTime));
  }
  for (Ref<LegacyAnimation> ref : std::vector<Ref<LegacyAnimation>>(players_))
    if (LegacyAnimation* p = ref.get(); p && p->isActiveAndEnabled())
      p->update(static_cast<float>(deltaTime));
}

void AnimatorSystem::add(Animator& animator) {
  Ref<Animator> ref(animator);
  // A repeated add keeps the earlier place, so nothing is updated twice in a frame.
  if (std::find(animators_.begin(), animators_.end(), ref) == animators_.end())
    animators_.push_back(ref);
}

void AnimatorSystem::remove(Animator& animator) {
  animators_.erase(std::remove(animators_.begin(), animators_.end(), Ref<Animator>(animator)),
                   animators_.end());
}

void AnimatorSystem::add(LegacyAnimation& player) {
  Ref<LegacyAnimation> ref(player);
  if (std::find(players_.begin(), players_.end(), ref) == players_.end()) players_.push_back(ref);
}

void AnimatorSystem::remove(LegacyAnimation& player) {
  players_.erase(std::remove(players_.begin(), players_.end(), Ref<LegacyAnimation>(player)),
                 players_.end());
}

}  // namespace eng
