#pragma once
// Keeps two battle bodies from sinking into each other: while a contact with an object on
// collisionLayer lasts, the character moves a quarter of the overlap of the two colliders' closest
// surface points, on the ground plane.
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace arbook {

class CollisionAvoidance : public eng::Component {
 public:
  std::vector<eng::Ref<eng::Collider>> bodyColliders;
  int collisionLayer = 0;  // layer mask
  float extraTolerance = 0.01f;
  bool useRigidbody = true;
  bool debug = false;

  void Awake() override;
  void OnCollisionStay(const eng::Collision& collision) override;

  // The point of the collider's surface towards `to` (boxes and spheres; others log and give 0).
  glm::vec3 SurfacePoint(const eng::Collider& collider, glm::vec3 to) const;

 private:
  std::vector<eng::Ref<eng::Collider>> mColliders;  // the own colliders
};

}  // namespace arbook
