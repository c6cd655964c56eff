/*
 * Sends the owner's pose from the fixed step and applies it on the other devices. Awake records
 * the starting pose, so FixedUpdate sends nothing until the object differs from it. due() and
 * renew() share mNext, the time after which the next periodic send may go; Sync bypasses that
 * timer but restarts it.
 */
#include "lan/SyncTransform.h"

#include "platform/engine/Registry.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/net/NetworkSystem.h"

namespace arbook {

using eng::net::network;
using eng::net::Target;

void SyncTransform::Awake() {
  mLastPos = transform().position();
  mLastRot = transform().eulerAngles();
  renew();
}

bool SyncTransform::due() const {
  // A rate of zero or less turns the periodic sends off; Sync() does not check it.
  return updatesPerSecond > 0 && eng::Time::timeAsDouble() > mNext && isOwner() &&
         network().inChannel() && canUpdate;
}

void SyncTransform::renew() {
  // A rate of 10 puts the next send 0.1 s ahead; the test keeps a rate of 0 from dividing by zero.
  mNext = eng::Time::timeAsDouble() + (updatesPerSecond > 0 ? 1.0 / updatesPerSecond : 0.0);
}

void SyncTransform::FixedUpdate() {
  if (!due()) return;
  // Renewed before the pose is compared, so an object at rest is also checked only once per
  // interval.
  renew();
  const glm::vec3 pos = transform().position(), rot = transform().eulerAngles();
  if (pos == mLastPos && rot == mLastRot) return;
  mLastPos = pos;
  mLastRot = rot;
  if (isImportant)
    rpc(kSyncCall, Target::OthersSaved, pos, rot);
  else
    rpcQuick(kSyncCall, Target::Others, pos, rot);
}

void SyncTransform::Sync() {
  if (!network().inChannel()) return;
  mLastPos = transform().position();
  mLastRot = transform().eulerAngles();
  rpc(kSyncCall, Target::OthersSaved, mLastPos, mLastRot);
  renew();
}

void SyncTransform::OnSync(glm::vec3 pos, glm::vec3 rot) {
  transform().setPosition(pos);
  transform().setEulerAngles(rot);
  renew();
}

REGISTER_COMPONENT_DERIVED(SyncTransform, eng::net::NetworkedBehaviour,
                           field("updatesPerSecond", &SyncTransform::updatesPerSecond),
                           field("isImportant", &SyncTransform::isImportant),
                           field("canUpdate", &SyncTransform::canUpdate),
                           handler("Sync", &SyncTransform::Sync),
                           remoteCall(SyncTransform::kSyncCall, "OnSync", &SyncTransform::OnSync,
                                      eng::RemoteSender::Owner))

}  // namespace arbook
