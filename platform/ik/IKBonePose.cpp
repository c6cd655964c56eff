/*
 * Keeps two snapshots of each bone, before and after a solve, so that the solve can be undone
 * without overwriting newer writes. The calls must run capture(), the solver's writes,
 * markSolved(), then restore(). Bones that are gone are passed over at each step.
 */
#include "platform/ik/IKBonePose.h"

#include "platform/engine/SceneObject.h"

namespace arbook::ik {

void IKBonePose::capture(const std::vector<eng::ObjectRef>& bones) {
  entries_.clear();
  for (const eng::ObjectRef& bone : bones)
    if (eng::SceneObject* b = bone.get()) {
      Entry e;
      e.bone = bone;
      e.position = b->transform().localPosition();
      e.rotation = b->transform().localRotation();
      entries_.push_back(e);
    }
}

void IKBonePose::markSolved() {
  for (Entry& e : entries_)
    if (eng::SceneObject* b = e.bone.get()) {
      e.solvedPosition = b->transform().localPosition();
      e.solvedRotation = b->transform().localRotation();
    }
}

void IKBonePose::restore() {
  for (Entry& e : entries_) {
    eng::SceneObject* b = e.bone.get();
    if (!b) continue;
    eng::Transform& t = b->transform();
    // Position and rotation are judged apart: if an animation rewrote only the rotation, that
    // stays and the position still goes back.
    if (t.localPosition() == e.solvedPosition) t.setLocalPosition(e.position);
    if (t.localRotation() == e.solvedRotation) t.setLocalRotation(e.rotation);
  }
}

glm::quat rotationBetween(glm::vec3 from, glm::vec3 to) {
  float lf = glm::length(from), lt = glm::length(to);
  if (lf < 1e-6f || lt < 1e-6f) return glm::quat(1, 0, 0, 0);
  glm::vec3 a = from / lf, b = to / lt;
  float d = glm::clamp(glm::dot(a, b), -1.0f, 1.0f);
  if (d > 1 - 1e-7f) return glm::quat(1, 0, 0, 0);
  // Opposite directions have a zero cross product, so a half turn about some perpendicular axis is
  // used instead.
  if (d < -1 + 1e-7f) {
    glm::vec3 axis = glm::cross(a, glm::vec3(1, 0, 0));
    if (glm::length(axis) < 1e-4f) axis = glm::cross(a, glm::vec3(0, 1, 0));
    return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
  }
  return glm::angleAxis(std::acos(d), glm::normalize(glm::cross(a, b)));
}

}  // namespace arbook::ik
