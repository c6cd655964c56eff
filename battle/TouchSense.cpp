/*
 * Turns physics collision callbacks into touch events that carry the collision and the angle from
 * this object's forward to the touched one. Enter, stay and exit each drop collisions that come
 * while disabled or from other layers. Enter also stores the collision and makes its object the
 * current touch, which exit clears.
 */
#include "battle/TouchSense.h"

#include "battle/OrbUtility.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"

namespace arbook {

// No exit event is raised here. Exits are ignored while disabled, so a touch kept now could
// outlive its contact.
void TouchSense::OnDisable() {
  touchingObject = {};
  currentCollisions.clear();
}

// Must pass before angleTo is called, which dereferences the object without a check.
bool TouchSense::counts(const eng::Collision& collision) const {
  return collision.sceneObject && eng::layerInMask(collision.sceneObject->layer(), touchSenseLayer);
}

float TouchSense::angleTo(const eng::Collision& collision) const {
  const eng::Transform& me = transform();
  return OrbUtilities::OrbUtility::Angle(
      me.forward(), collision.sceneObject->transform().position() - me.position());
}

void TouchSense::OnCollisionEnter(const eng::Collision& collision) {
  if (!enabled() || !counts(collision)) return;
  // Only the first contact decides which own collider was hit; without contacts or a collider the
  // touch counts.
  if (!collision.contacts.empty())
    if (const eng::Collider* own = collision.contacts.front().thisCollider.get())
      if (eng::layerInMask(own->sceneObject().layer(), maskLayer)) return;
  currentCollisions.push_back(collision);
  touchingObject = collision.sceneObject;
  onTouchObject.raise(collision, angleTo(collision));
}

void TouchSense::OnCollisionStay(const eng::Collision& collision) {
  if (enabled() && counts(collision)) onTouchObjectStay.raise(collision, angleTo(collision));
}

void TouchSense::OnCollisionExit(const eng::Collision& collision) {
  if (!enabled() || !counts(collision)) return;
  // With A touched and then B, A's exit leaves B as the current touch.
  if (touchingObject == collision.sceneObject) touchingObject = {};
  if (static_cast<int>(currentCollisions.size()) >= maxCollisionHistory &&
      !currentCollisions.empty())
    currentCollisions.erase(currentCollisions.begin());
  onTouchObjectExit.raise(collision, angleTo(collision));
}

REGISTER_COMPONENT(TouchSense, field("touchSenseLayer", &TouchSense::touchSenseLayer),
                   field("maskLayer", &TouchSense::maskLayer),
                   field("maxCollisionHistory", &TouchSense::maxCollisionHistory),
                   field("touchingObject", &TouchSense::touchingObject))

}  // namespace arbook
