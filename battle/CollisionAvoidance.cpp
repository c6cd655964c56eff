/*
 * Moves a character out of an overlap, one contact point at a time. Awake gathers the own
 * colliders, which OnCollisionStay needs to tell the two sides of a contact apart. SurfacePoint
 * then gives a point on each collider facing the other's centre, and the difference of the two
 * points becomes the move, applied to the rigidbody or directly to the transform.
 */
#include "battle/CollisionAvoidance.h"

#include <algorithm>

#include "battle/OrbUtility.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace arbook {

using OrbUtilities::OrbUtility;

void CollisionAvoidance::Awake() {
  for (const eng::Ref<eng::Collider>& c : bodyColliders)
    if (c) mColliders.push_back(c);
  // OnCollisionStay uses the rigidbody without a null check, so the flag has to be cleared when
  // there is none.
  if (!getComponent<eng::Rigidbody>()) useRigidbody = false;
}

glm::vec3 CollisionAvoidance::SurfacePoint(const eng::Collider& collider, glm::vec3 to) const {
  if (const auto* box = dynamic_cast<const eng::BoxCollider*>(&collider))
    return OrbUtility::ClosestPointOnSurface(*box, to);
  if (const auto* sphere = dynamic_cast<const eng::SphereCollider*>(&collider))
    return OrbUtility::ClosestPointOnSurface(*sphere, to, extraTolerance, true);
  eng::Log::info(collider.className() + " Collider not supported!");
  return glm::vec3(0.0f);
}

void CollisionAvoidance::OnCollisionStay(const eng::Collision& collision) {
  if (!collision.sceneObject || !eng::layerInMask(collision.sceneObject->layer(), collisionLayer))
    return;
  for (const eng::ContactPoint& point : collision.contacts) {
    eng::Collider* first = point.thisCollider.get();
    eng::Collider* second = point.otherCollider.get();
    if (!first || !second) continue;
    // Either side of a contact may be the own one. If the second collider is not in the list, the
    // first is taken as own.
    const bool otherIsOwn = std::find(mColliders.begin(), mColliders.end(),
                                      eng::Ref<eng::Collider>(second)) != mColliders.end();
    eng::Collider& own = otherIsOwn ? *second : *first;
    eng::Collider& opponent = otherIsOwn ? *first : *second;
    // The shape centre is in the collider's local space; the surface points and the move need
    // world space.
    const glm::vec3 ownCentre = own.transform().transformPoint(own.shapeCenter());
    const glm::vec3 opponentCentre = opponent.transform().transformPoint(opponent.shapeCenter());
    const glm::vec3 a = SurfacePoint(opponent, ownCentre);
    const glm::vec3 b = SurfacePoint(own, opponentCentre);
    // In an overlap the difference points away from the opponent. With the opponent's surface
    // point at x 0.5 and the own one at x 1, the step is -0.125.
    glm::vec3 step = (a - b) / 4.0f;
    // Without this a contact above or below the centre would lift the character or press it down.
    step.y = 0;
    if (useRigidbody) {
      auto* rb = getComponent<eng::Rigidbody>();
      rb->movePosition(rb->position() + step);
    } else {
      // Steps of several contacts add up here, as each starts from the position the previous one
      // set.
      transform().setPosition(transform().position() + step);
    }
  }
}

REGISTER_COMPONENT(CollisionAvoidance, field("bodyColliders", &CollisionAvoidance::bodyColliders),
                   field("collisionLayer", &CollisionAvoidance::collisionLayer),
                   field("extraTolerance", &CollisionAvoidance::extraTolerance),
                   field("useRigidbody", &CollisionAvoidance::useRigidbody),
                   field("debug", &CollisionAvoidance::debug))

}  // namespace arbook
