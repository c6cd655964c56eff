#include "platform/physics/Rope.h"

#include <algorithm>

#include <glm/gtx/quaternion.hpp>

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"

namespace eng {

namespace {
constexpr float kTiny = 1e-6f;
}  // namespace

std::vector<Transform*> Rope::chain() {
  std::vector<Transform*> bones;
  if (links.empty()) return bones;
  bones.push_back(&transform());
  for (const ObjectRef& link : links)
    if (link) bones.push_back(&link->transform());
  return bones;
}

// The rest lay follows the object's parent when the rope turns the object itself, else the object.
Transform* Rope::restFrame() {
  return links.empty() ? &transform() : transform().parent();
}

void Rope::Awake() {
  std::vector<glm::vec3> lay;
  const std::vector<Transform*> bones = chain();
  if (bones.empty()) {
    const glm::vec3 along =
        glm::length(restDirection) > kTiny ? glm::normalize(restDirection) : glm::vec3(0, -1, 0);
    for (int i = 0; i <= std::max(segments, 1); ++i)
      lay.push_back(transform().transformPoint(along * (segmentLength * static_cast<float>(i))));
  } else {
    for (Transform* bone : bones) lay.push_back(bone->position());
    lay.push_back(bones.back()->transformPoint(tipOffset));
  }
  lengths_.assign(lay.size() - 1, 0.0f);
  childLocal_.clear();
  for (std::size_t i = 0; i < bones.size(); ++i) {
    glm::vec3 local = bones[i]->inverseTransformPoint(lay[i + 1]);
    childLocal_.push_back(glm::length(local) > kTiny ? glm::normalize(local) : glm::vec3(0, 0, -1));
  }
  Transform* frame = restFrame();
  restLocal_.clear();
  for (glm::vec3 p : lay) restLocal_.push_back(frame ? frame->inverseTransformPoint(p) : p);
  Regenerate();
}

std::vector<glm::vec3> Rope::restPoints() {
  Transform* frame = restFrame();
  std::vector<glm::vec3> rest;
  rest.reserve(restLocal_.size());
  for (glm::vec3 p : restLocal_) rest.push_back(frame ? frame->transformPoint(p) : p);
  return rest;
}

void Rope::Regenerate() {
  points_ = restPoints();
  previous_ = points_;
}

bool Rope::touching(const Collider& collider) const {
  return std::any_of(touching_.begin(), touching_.end(),
                     [&](const Ref<Collider>& c) { return c.get() == &collider; });
}

void Rope::FixedUpdate() {
  if (points_.size() < 2) return;
  step(Time::fixedDeltaTime());
}

void Rope::step(float dt) {
  const std::vector<glm::vec3> rest = restPoints();
  // The lengths follow the rest lay, so a rope scaled with its model keeps its proportions.
  float total = 0;
  for (std::size_t i = 0; i + 1 < rest.size(); ++i)
    total += lengths_[i] = glm::distance(rest[i], rest[i + 1]);
  // Moved further than its length since the last step (placed, reparented): it starts at rest.
  if (glm::distance(points_[0], rest[0]) > total) Regenerate();
  const std::vector<glm::vec3> from = points_;
  const glm::vec3 fall = Physics::gravity() * dt * dt;
  points_[0] = previous_[0] = rest[0];
  for (std::size_t i = 1; i < points_.size(); ++i) {
    const glm::vec3 velocity = (points_[i] - previous_[i]) * (1.0f - damping);
    previous_[i] = points_[i];
    points_[i] += velocity + fall;
    points_[i] += (rest[i] - points_[i]) * std::clamp(stiffness, 0.0f, 1.0f);
  }
  std::vector<Ref<Collider>> touched;
  sweep(from, touched);
  // Lengths and surfaces are settled together, so neither undoes the other.
  for (int pass = 0; pass < std::max(iterations, 1); ++pass) {
    keepLengths();
    restOnSurfaces(from, touched);
  }
  reportContacts(std::move(touched));
}

// The first point is held by the object, so the segment from it moves only its far end.
void Rope::keepLengths() {
  for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
    const glm::vec3 d = points_[i + 1] - points_[i];
    const float length = glm::length(d);
    if (length < kTiny) continue;
    const glm::vec3 fix = d * ((length - lengths_[i]) / length);
    if (i == 0) {
      points_[1] -= fix;
    } else {
      points_[i] += fix * 0.5f;
      points_[i + 1] -= fix * 0.5f;
    }
  }
}

namespace {
void addOnce(std::vector<Ref<Collider>>& touched, const Ref<Collider>& c) {
  if (std::none_of(touched.begin(), touched.end(), [&](const Ref<Collider>& t) { return t == c; }))
    touched.push_back(c);
}
}  // namespace

glm::vec3 Rope::down() const {
  const glm::vec3 g = Physics::gravity();
  return glm::length(g) > kTiny ? glm::normalize(g) : glm::vec3(0, -1, 0);
}

// A point is swept from where it was, so a fast one does not pass through a thin collider; one
// that meets a collider stops on its surface.
void Rope::sweep(const std::vector<glm::vec3>& from, std::vector<Ref<Collider>>& touched) {
  for (std::size_t i = 1; i < points_.size(); ++i) {
    const glm::vec3 delta = points_[i] - from[i];
    const float distance = glm::length(delta);
    RaycastHit hit;
    if (distance < kTiny || !Physics::raycast(from[i], delta / distance, hit, distance + radius,
                                              collisionMask, QueryTriggers::Collide))
      continue;
    points_[i] = hit.point + hit.normal * radius;
    previous_[i] = points_[i];
    addOnce(touched, hit.collider);
  }
}

// A point within its radius of a surface below it is lifted onto it and loses its speed, so the
// rope does not slide off what it lies on. A little more than the radius still counts as touching,
// so a resting rope does not flicker in and out of contact.
void Rope::restOnSurfaces(const std::vector<glm::vec3>& from, std::vector<Ref<Collider>>& touched) {
  const glm::vec3 fall = down();
  const float slop = radius * 0.25f;
  for (std::size_t i = 1; i < points_.size(); ++i) {
    const float lift = 2 * radius + glm::distance(points_[i], from[i]);
    RaycastHit hit;
    if (!Physics::raycast(points_[i] - fall * lift, fall, hit, lift + radius + slop, collisionMask,
                          QueryTriggers::Collide))
      continue;
    const float height = hit.distance - lift;  // above the surface; below 0 when sunk into it
    if (height < radius) {
      points_[i] -= fall * (radius - height);
      previous_[i] = points_[i];
    }
    addOnce(touched, hit.collider);
  }
}

void Rope::reportContacts(std::vector<Ref<Collider>> touched) {
  const std::vector<Ref<Collider>> before = std::exchange(touching_, touched);
  for (const Ref<Collider>& c : touched)
    if (Collider* collider = c.get()) {
      const bool known =
          std::any_of(before.begin(), before.end(), [&](const Ref<Collider>& b) { return b == c; });
      (known ? onContactStay : onContactEnter).raise(*collider);
    }
  for (const Ref<Collider>& b : before)
    if (Collider* collider = b.get(); collider && !touching(*collider))
      onContactExit.raise(*collider);
}

void Rope::LateUpdate() {
  const std::vector<Transform*> bones = chain();
  for (std::size_t i = 0; i < bones.size() && i + 1 < points_.size(); ++i) {
    Transform& bone = *bones[i];
    const glm::vec3 now = bone.rotation() * childLocal_[i];
    const glm::vec3 wanted = points_[i + 1] - bone.position();
    if (glm::length(wanted) < kTiny) continue;
    bone.setRotation(glm::rotation(glm::normalize(now), glm::normalize(wanted)) * bone.rotation());
  }
}

REGISTER_COMPONENT(Rope, field("links", &Rope::links), field("tipOffset", &Rope::tipOffset),
                   field("segments", &Rope::segments), field("segmentLength", &Rope::segmentLength),
                   field("restDirection", &Rope::restDirection), field("radius", &Rope::radius),
                   field("damping", &Rope::damping), field("stiffness", &Rope::stiffness),
                   field("iterations", &Rope::iterations),
                   field("collisionMask", &Rope::collisionMask))

}  // namespace eng
