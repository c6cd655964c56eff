#pragma once
// Spherical interpolation of two vectors: the direction turns along the great circle while the
// length changes linearly; the fraction is clamped to 0..1.
#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace arbook {

inline glm::vec3 slerpVector(glm::vec3 from, glm::vec3 to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  float a = glm::length(from), b = glm::length(to);
  if (a < 1e-6f || b < 1e-6f) return glm::mix(from, to, t);
  glm::vec3 u = from / a, v = to / b;
  float angle = std::acos(std::clamp(glm::dot(u, v), -1.0f, 1.0f));
  float length = a + (b - a) * t;
  if (angle < 1e-4f) return glm::normalize(glm::mix(u, v, t)) * length;
  glm::vec3 dir = (std::sin((1 - t) * angle) * u + std::sin(t * angle) * v) / std::sin(angle);
  return dir * length;
}

}  // namespace arbook
