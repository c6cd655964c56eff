/*
 * Turns the spine bones in order and then the head toward a target, each by a weighted part of the
 * turn it still needs. Each bone's aim is worked out from its rotation at that moment, after the
 * bones before it have turned. The pose is captured and marked even at weight 0, so the next
 * restore matches this frame.
 */
#include "platform/ik/LookAtIK.h"

#include <algorithm>

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/ik/IKSystem.h"

namespace arbook::ik {

void LookAtIK::aim(eng::Transform& bone, float weight) const {
  if (weight <= 0) return;
  glm::quat turn = rotationBetween(bone.rotation() * forwardAxis, target - bone.position());
  bone.setRotation(glm::slerp(glm::quat(1, 0, 0, 0), turn, std::min(weight, 1.0f)) *
                   bone.rotation());
}

void LookAtIK::solve() {
  std::vector<eng::ObjectRef> bones = spine;
  bones.push_back(head);
  pose_.capture(bones);
  float w = std::clamp(positionWeight, 0.0f, 1.0f);
  if (w > 0 && head) {
    // Each spine bone takes its share of what is left of the turn, the head the rest.
    const float share = spine.empty() ? 0 : std::clamp(bodyWeight, 0.0f, 1.0f) / spine.size();
    // With bodyWeight 0.5, two bones and full weight, share is 0.25: the first takes 0.25 of the
    // turn, the second 0.25 / 0.75, a third of what is left.
    for (std::size_t i = 0; i < spine.size(); ++i)
      if (eng::SceneObject* bone = spine[i].get())
        aim(bone->transform(), share * w / (1 - share * i));
    aim(head->transform(), std::clamp(headWeight, 0.0f, 1.0f) * w);
  }
  pose_.markSolved();
}

void LookAtIK::OnEnable() {
  if (IKSystem* s = IKSystem::current()) s->add(*this);
}

void LookAtIK::OnDisable() {
  if (IKSystem* s = IKSystem::current()) s->remove(*this);
  pose_.restore();
  pose_.clear();
}

}  // namespace arbook::ik

using arbook::ik::LookAtIK;
REGISTER_COMPONENT(LookAtIK, field("head", &LookAtIK::head), field("spine", &LookAtIK::spine),
                   field("target", &LookAtIK::target),
                   field("positionWeight", &LookAtIK::positionWeight),
                   field("headWeight", &LookAtIK::headWeight),
                   field("bodyWeight", &LookAtIK::bodyWeight),
                   field("forwardAxis", &LookAtIK::forwardAxis))
