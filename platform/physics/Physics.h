#pragma once
// Scene queries and world settings of the physics kit, for any component:
//
//   RaycastHit hit;
//   if (Physics::raycast(camera.screenPointToRay(touch), hit, kInfinity, mask)) hit.collider->...
//   if (Physics::raycastFromScreen(*Camera::main(), touch, hit)) ...
//
// Queries see every enabled collider of an active object where its transform is now (the world is
// brought up to date first). A ray does not see a collider it starts inside.
//
// Layers are 0 to 31; a layer mask has bit (layer mod 32) set for each layer it takes. Layer 2 is
// "Ignore Raycast": the default mask leaves it out.
#include <glm/glm.hpp>
#include <limits>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace eng {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr int kAllLayers = -1;
constexpr int kIgnoreRaycastLayer = 2;
constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

constexpr int layerBit(int layer) {
  return static_cast<int>(1u << (static_cast<unsigned>(layer) % 32u));
}
constexpr bool layerInMask(int layer, int mask) {
  return (static_cast<unsigned>(mask) >> (static_cast<unsigned>(layer) % 32u)) & 1u;
}

// Whether ray casts see trigger colliders.
enum class QueryTriggers { Collide, Ignore };

struct RaycastHit {
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;  // the collider's body, null for static scenery
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // surface normal at the point, facing the ray's origin side
  float distance = 0;      // from the ray's origin along its direction

  SceneObject* sceneObject() const;
  Transform* transform() const;
};

struct Physics {
  // The first collider along the ray within maxDistance on the masked layers.
  static bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = kDefaultRaycastLayers,
                      QueryTriggers triggers = QueryTriggers::Collide);
  static bool raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit,
                      float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                      QueryTriggers triggers = QueryTriggers::Collide);
  // Only whether anything is hit.
  static bool raycast(const Ray& ray, float maxDistance = kInfinity,
                      int layerMask = kDefaultRaycastLayers,
                      QueryTriggers triggers = QueryTriggers::Collide);
  // Every collider along the ray, nearest first.
  static std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance = kInfinity,
                                            int layerMask = kDefaultRaycastLayers,
                                            QueryTriggers triggers = QueryTriggers::Collide);
  // Through a screen point (pixels from the bottom-left corner) of a camera.
  static bool raycastFromScreen(const Camera& camera, glm::vec2 screenPoint, RaycastHit& hit,
                                float maxDistance = kInfinity,
                                int layerMask = kDefaultRaycastLayers,
                                QueryTriggers triggers = QueryTriggers::Collide);

  // World gravity, (0, -9.81, 0) by default; each engine's world starts with the default.
  static glm::vec3 gravity();
  static void setGravity(glm::vec3 g);

  // Brings the physics world up to date with the transforms now (queries do this themselves).
  static void syncTransforms();
};

}  // namespace eng
