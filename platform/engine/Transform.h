#pragma once
// The transform of a scene object: local pose relative to the parent, ordered children, and the
// world pose derived from the chain of parents. Rotations are quaternions; Euler angles are degrees
// applied in Z, X, Y order (roll, then pitch, then yaw), the convention used by every camera rig.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

namespace eng {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& sceneObject() const { return owner_; }

  // Local pose.
  glm::vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(glm::vec3 p) { localPosition_ = p; }
  glm::quat localRotation() const { return localRotation_; }
  void setLocalRotation(glm::quat q) { localRotation_ = glm::normalize(q); }
  glm::vec3 localScale() const { return localScale_; }
  void setLocalScale(glm::vec3 s) { localScale_ = s; }
  glm::vec3 localEulerAngles() const;  // degrees, each in [0, 360)
  void setLocalEulerAngles(glm::vec3 degrees);

  // World pose.
  glm::vec3 position() const;
  void setPosition(glm::vec3 world);
  glm::quat rotation() const;
  void setRotation(glm::quat world);
  glm::vec3 eulerAngles() const;  // degrees
  void setEulerAngles(glm::vec3 degrees);
  glm::vec3 lossyScale() const;
  void setPositionAndRotation(glm::vec3 world, glm::quat rotation);

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
  glm::vec3 transformPoint(glm::vec3 local) const;
  glm::vec3 inverseTransformPoint(glm::vec3 world) const;
  glm::vec3 transformDirection(glm::vec3 local) const { return rotation() * local; }
  glm::vec3 inverseTransformDirection(glm::vec3 world) const {
    return glm::inverse(rotation()) * world;
  }

  void translate(glm::vec3 delta, bool inWorldSpace = false);
  void rotate(glm::vec3 eulerDegrees, bool inWorldSpace = false);
  void rotateAround(glm::vec3 point, glm::vec3 axis, float degrees);
  void lookAt(glm::vec3 worldTarget, glm::vec3 worldUp = glm::vec3(0, 1, 0));

  // Hierarchy.
  Transform* parent() const { return parent_; }
  Transform& root();
  // worldPositionStays keeps the world pose; otherwise the local pose is kept.
  void setParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform& child(int index) const { return *children_.at(static_cast<std::size_t>(index)); }
  const std::vector<Transform*>& children() const { return children_; }
  // Child by name, or a path of names joined by '/'.
  Transform* find(std::string_view path) const;
  bool isChildOf(const Transform& other) const;  // true for itself and any descendant
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling() { setSiblingIndex(1 << 30); }

 private:
  friend class Engine;
  friend class SceneObject;
  void detachFromParent();

  SceneObject& owner_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

// Euler helpers shared with components (degrees; Z, then X, then Y).
glm::quat eulerDegreesToQuat(glm::vec3 degrees);
glm::vec3 quatToEulerDegrees(glm::quat q);
constexpr float kDeg2Rad = 0.017453292519943295f;
constexpr float kRad2Deg = 57.29577951308232f;

}  // namespace eng
