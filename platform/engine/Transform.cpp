/*
 * Keeps an object's pose relative to its parent and derives the world pose on demand by walking up
 * the parent chain; nothing is cached, so a moved parent shows in its descendants at once. World
 * setters convert into the parent's space and store local values only. Parent pointers and child
 * lists describe one tree from both ends, so relinking updates both before the owner is told.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/engine/SceneObject.h"

namespace eng {
namespace {

// Maps into [0, 360): -30 becomes 330, and 359.9999 or more snaps to 0 so that rounding noise does
// not read as a full turn.
float wrapDegrees(float d) {
  float w = std::fmod(d, 360.0f);
  if (w < 0) w += 360.0f;
  if (w >= 359.9999f) w = 0;
  return w;
}

}  // namespace

glm::quat eulerDegreesToQuat(glm::vec3 degrees) {
  glm::vec3 r = degrees * kDeg2Rad;
  glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // The rightmost factor acts first: roll, pitch, then yaw. quatToEulerDegrees depends on this
  // order.
  return qy * qx * qz;
}

glm::vec3 quatToEulerDegrees(glm::quat q) {
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m[col][row]; the rotation is Ry * Rx * Rz.
  float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y, z;
  if (std::abs(sinX) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Near x = +-90 degrees yaw and roll turn about the same axis and only their combination is
    // defined, so roll is set to 0 and yaw takes all of it.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {wrapDegrees(x * kRad2Deg), wrapDegrees(y * kRad2Deg), wrapDegrees(z * kRad2Deg)};
}

glm::vec3 Transform::localEulerAngles() const {
  return quatToEulerDegrees(localRotation_);
}
void Transform::setLocalEulerAngles(glm::vec3 degrees) {
  localRotation_ = eulerDegreesToQuat(degrees);
}

glm::mat4 Transform::localToWorldMatrix() const {
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                    glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

glm::vec3 Transform::position() const {
  return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

// Needs an invertible parent matrix: no scale component further up the chain may be 0.
void Transform::setPosition(glm::vec3 world) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(glm::quat world) {
  glm::quat w = glm::normalize(world);
  localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * w) : w;
}

glm::vec3 Transform::eulerAngles() const {
  return quatToEulerDegrees(rotation());
}
void Transform::setEulerAngles(glm::vec3 degrees) {
  setRotation(eulerDegreesToQuat(degrees));
}

// The componentwise product ignores rotation between levels: under a parent scaled (2, 1, 1), a
// child rolled by 90 degrees is stretched along its own y, yet this gives (2, 1, 1).
glm::vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::setPositionAndRotation(glm::vec3 world, glm::quat rot) {
  setPosition(world);
  setRotation(rot);
}

glm::vec3 Transform::transformPoint(glm::vec3 local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(glm::vec3 world) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

// A local delta is rotated but not scaled: with a yaw of 90 degrees, (0, 0, 1) moves one world
// unit along +x.
void Transform::translate(glm::vec3 delta, bool inWorldSpace) {
  setPosition(position() + (inWorldSpace ? delta : rotation() * delta));
}

// Multiplying on the left turns about the world axes, on the right about the object's own.
void Transform::rotate(glm::vec3 eulerDegrees, bool inWorldSpace) {
  glm::quat q = eulerDegreesToQuat(eulerDegrees);
  if (inWorldSpace) {
    setRotation(q * rotation());
  } else {
    localRotation_ = glm::normalize(localRotation_ * q);
  }
}

void Transform::rotateAround(glm::vec3 point, glm::vec3 axis, float degrees) {
  if (glm::length(axis) < 1e-8f) return;
  glm::quat q = glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
  setPosition(point + q * (position() - point));
  setRotation(q * rotation());
}

void Transform::lookAt(glm::vec3 worldTarget, glm::vec3 worldUp) {
  glm::vec3 dir = worldTarget - position();
  if (glm::length(dir) < 1e-8f) return;
  dir = glm::normalize(dir);
  glm::vec3 up = worldUp;
  // An up parallel to dir leaves no sideways axis to build from: for a target straight overhead
  // the dot product with (0, 1, 0) is 1, so z stands in.
  if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
  // glm::quatLookAtLH gives the rotation whose +Z looks along dir.
  setRotation(glm::quatLookAtLH(dir, up));
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

void Transform::detachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->isChildOf(*this)) return;  // would make a cycle
  // The world pose has to be read while the old parent is still linked.
  glm::vec3 worldPos = position();
  glm::quat worldRot = rotation();
  glm::vec3 worldScale = lossyScale();
  bool wasRoot = parent_ == nullptr;
  detachFromParent();
  parent_ = newParent;
  if (newParent) newParent->children_.push_back(this);
  if (worldPositionStays) {
    setPosition(worldPos);
    setRotation(worldRot);
    glm::vec3 parentScale = newParent ? newParent->lossyScale() : glm::vec3(1.0f);
    // Dividing by the magnitude and restoring the sign afterwards avoids a division by zero: world
    // 6 under parent -2 gives 6 / 2 * -1 = -3. The tiny offset makes the sign of 0 count as +1.
    localScale_ = worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-8f)) *
                  glm::sign(parentScale + glm::vec3(1e-12f));
  }
  owner_.onParentChanged(wasRoot);
}

// Descends into the first child of each name without backtracking. Empty segments are skipped, so
// "a//b" equals "a/b", and "" returns this transform.
Transform* Transform::find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (name.empty()) continue;
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (c->owner_.name() == name) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
  }
  return const_cast<Transform*>(at);
}

bool Transform::isChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

int Transform::siblingIndex() const {
  if (!parent_) return owner_.rootIndex();
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(int index) {
  if (!parent_) {
    owner_.setRootIndex(index);
    return;
  }
  auto& s = parent_->children_;
  s.erase(std::find(s.begin(), s.end(), this));
  // The index counts places after the removal: moving A to 1 in A, B, C gives B, A, C. Clamping
  // lets setAsLastSibling pass a huge number.
  std::size_t at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(s.size())));
  s.insert(s.begin() + static_cast<std::ptrdiff_t>(at), this);
}

}  // namespace eng
