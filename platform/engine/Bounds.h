#pragma once
// An axis-aligned box: the extent of a mesh in its own space, or of a shape or renderer in the
// world. Stored as its two corners; centre and size are derived.
#include <glm/glm.hpp>

namespace eng {

struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};

  static Bounds fromCenterSize(glm::vec3 center, glm::vec3 size) {
    glm::vec3 half = glm::abs(size) * 0.5f;
    return {center - half, center + half};
  }
  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 size() const { return max - min; }
  glm::vec3 extents() const { return size() * 0.5f; }
  bool contains(glm::vec3 p) const {
    return glm::all(glm::lessThanEqual(min, p)) && glm::all(glm::lessThanEqual(p, max));
  }
  // Grows the box to take in p.
  void encapsulate(glm::vec3 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  // The axis-aligned box around this box's eight corners after an affine transform.
  Bounds transformed(const glm::mat4& m) const {
    glm::vec3 c = glm::vec3(m * glm::vec4(center(), 1.0f));
    glm::vec3 e = extents();
    glm::vec3 half{0.0f};
    for (int axis = 0; axis < 3; ++axis) half += glm::abs(glm::vec3(m[axis])) * e[axis];
    return {c - half, c + half};
  }
};

}  // namespace eng
