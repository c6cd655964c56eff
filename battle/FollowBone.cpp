/*
 * Places its object relative to a bone through one method that Awake and LateUpdate share; without
 * a target the object stays where it is.
 */
#include "battle/FollowBone.h"

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace arbook {

void FollowBone::Awake() {
  cachedTransform = object();
  follow();
}

void FollowBone::follow() {
  if (!target) return;
  const eng::Transform& bone = target->transform();
  // Rotating the offset makes it turn with the bone: under a half turn about y, (0, 0, 1) becomes
  // (0, 0, -1).
  transform().setPosition(bone.position() + bone.rotation() * offsetPos);
  transform().setEulerAngles(bone.eulerAngles() + offsetRot);
}

REGISTER_COMPONENT(FollowBone, field("target", &FollowBone::target),
                   field("offsetPos", &FollowBone::offsetPos),
                   field("offsetRot", &FollowBone::offsetRot))

}  // namespace arbook
