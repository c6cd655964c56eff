/*
 * Poses a biped by moving the pelvis and then bending four three-bone limbs directly, without
 * iterating. The limbs come second because the pelvis move can carry them, and their goals are
 * blended from where their ends are after it. The bones are recorded before the first write and
 * after the last, so that disabling can undo the solve.
 */
#include "platform/ik/FullBodyBipedIK.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/ik/IKSystem.h"

namespace arbook::ik {

namespace {
glm::vec3 anyPerpendicular(glm::vec3 v) {
  glm::vec3 p = glm::cross(v, glm::vec3(1, 0, 0));
  // The first cross product vanishes when v lies along X, so Z takes over.
  if (glm::length(p) < 1e-4f) p = glm::cross(v, glm::vec3(0, 0, 1));
  return glm::normalize(p);
}
}  // namespace

void solveTwoBones(eng::Transform& upper, eng::Transform& middle, eng::Transform& end,
                   glm::vec3 goal) {
  const glm::vec3 a = upper.position(), b = middle.position(), c = end.position();
  const float l1 = glm::length(b - a), l2 = glm::length(c - b);
  if (l1 < 1e-6f || l2 < 1e-6f) return;
  glm::vec3 toGoal = goal - a;
  if (glm::length(toGoal) < 1e-6f) return;
  const glm::vec3 dir = glm::normalize(toGoal);
  // Keeps the three lengths a real triangle: two bones of length 1 get a distance from 0.0001 to
  // 1.9999, and a goal farther off sets only the direction.
  const float d = std::clamp(glm::length(toGoal), std::abs(l1 - l2) + 1e-4f, l1 + l2 - 1e-4f);
  // Bend in the plane the limb already bends in (or the one the goal makes with it).
  glm::vec3 normal = glm::cross(b - a, c - b);
  if (glm::length(normal) < 1e-6f) normal = glm::cross(b - a, toGoal);
  normal = glm::length(normal) < 1e-6f ? anyPerpendicular(dir) : glm::normalize(normal);
  glm::vec3 side = glm::cross(normal, dir);
  glm::vec3 knee = (b - a) - dir * glm::dot(b - a, dir);
  // Keeps the middle joint on the side it already bends to, so that a knee doesn't flip.
  if (glm::length(knee) > 1e-6f && glm::dot(side, knee) < 0) side = -side;
  // Law of cosines: bones of 3 and 4 with the goal 5 away give (9 + 25 - 16) / 30 = 0.6, which
  // puts the middle joint 1.8 along the line to the goal.
  const float cosA = std::clamp((l1 * l1 + d * d - l2 * l2) / (2 * l1 * d), -1.0f, 1.0f);
  const glm::vec3 newB = a + dir * (l1 * cosA) + side * (l1 * std::sqrt(1 - cosA * cosA));
  upper.setRotation(rotationBetween(b - a, newB - a) * upper.rotation());
  // Read again because turning the upper bone has moved the joints below it.
  const glm::vec3 b2 = middle.position(), c2 = end.position();
  middle.setRotation(rotationBetween(c2 - b2, a + dir * d - b2) * middle.rotation());
}

void FullBodyBipedIK::solve() {
  const std::pair<std::vector<eng::ObjectRef>*, IKEffector*> limbs[] = {
      {&leftArm, &leftHandEffector},
      {&rightArm, &rightHandEffector},
      {&leftLeg, &leftFootEffector},
      {&rightLeg, &rightFootEffector}};
  std::vector<eng::ObjectRef> bones{pelvis};
  for (const auto& [chain, effector] : limbs)
    bones.insert(bones.end(), chain->begin(), chain->end());
  pose_.capture(bones);
  if (eng::SceneObject* p = pelvis.get()) {
    eng::Transform& t = p->transform();
    float w = std::clamp(bodyEffector.positionWeight, 0.0f, 1.0f);
    t.setPosition(glm::mix(t.position(), bodyEffector.position, w) + bodyEffector.positionOffset);
  }
  for (const auto& [chain, effector] : limbs) {
    if (chain->size() == 3) {
      eng::SceneObject *u = (*chain)[0].get(), *m = (*chain)[1].get(), *e = (*chain)[2].get();
      if (u && m && e) {
        // Read after the pelvis move: with weight 0 and no offset the goal equals this point and
        // the limb is left alone.
        glm::vec3 reached = e->transform().position();
        float w = std::clamp(effector->positionWeight, 0.0f, 1.0f);
        glm::vec3 goal = glm::mix(reached, effector->position, w) + effector->positionOffset;
        if (glm::length(goal - reached) > 1e-5f)
          solveTwoBones(u->transform(), m->transform(), e->transform(), goal);
      }
    }
    // Cleared even for a skipped limb, or its nudges would add up over the frames.
    effector->positionOffset = glm::vec3(0);
  }
  bodyEffector.positionOffset = glm::vec3(0);
  pose_.markSolved();
}

void FullBodyBipedIK::OnEnable() {
  if (IKSystem* s = IKSystem::current()) s->add(*this);
}

void FullBodyBipedIK::OnDisable() {
  if (IKSystem* s = IKSystem::current()) s->remove(*this);
  pose_.restore();
  pose_.clear();
}

}  // namespace arbook::ik

using arbook::ik::FullBodyBipedIK;
REGISTER_COMPONENT(FullBodyBipedIK, field("pelvis", &FullBodyBipedIK::pelvis),
                   field("leftArm", &FullBodyBipedIK::leftArm),
                   field("rightArm", &FullBodyBipedIK::rightArm),
                   field("leftLeg", &FullBodyBipedIK::leftLeg),
                   field("rightLeg", &FullBodyBipedIK::rightLeg))
