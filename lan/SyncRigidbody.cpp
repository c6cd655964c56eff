#include "lan/SyncRigidbody.h"

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/net/NetworkSystem.h"

namespace arbook {

using eng::net::network;
using eng::net::Target;

void SyncRigidbody::Awake() {
  if (!mRb)
    if (auto* rb = sceneObject().getComponent<eng::Rigidbody>()) mRb = *rb;
  mLastPos = transform().position();
  mLastRot = transform().eulerAngles();
  renew();
}

void SyncRigidbody::renew() {
  mNext = eng::Time::timeAsDouble() + (updatesPerSecond > 0 ? 1.0 / updatesPerSecond : 0.0);
}

void SyncRigidbody::send(bool reliable) {
  eng::Rigidbody* rb = mRb.get();
  const glm::vec3 vel = rb ? rb->velocity() : glm::vec3(0.0f);
  const glm::vec3 ang = rb ? rb->angularVelocity() : glm::vec3(0.0f);
  if (reliable)
    rpc(kSyncCall, Target::OthersSaved, mLastPos, mLastRot, vel, ang);
  else
    rpcQuick(kSyncCall, Target::Others, mLastPos, mLastRot, vel, ang);
}

void SyncRigidbody::FixedUpdate() {
  if (updatesPerSecond <= 0 || eng::Time::timeAsDouble() <= mNext || !isOwner() ||
      !network().inChannel() || !canUpdate)
    return;
  eng::Rigidbody* rb = mRb.get();
  const bool sleeping = rb && rb->isSleeping();
  if (sleeping && mWasSleeping) return;
  renew();
  const glm::vec3 pos = transform().position(), rot = transform().eulerAngles();
  if (!mWasSleeping && pos == mLastPos && rot == mLastRot) {
    mWasSleeping = sleeping;
    return;
  }
  mLastPos = pos;
  mLastRot = rot;
  send(isImportant);
  mWasSleeping = sleeping;
}

void SyncRigidbody::Sync() {
  mLastPos = transform().position();
  mLastRot = transform().eulerAngles();
  send(true);
  mWasSleeping = false;
}

void SyncRigidbody::OnSync(glm::vec3 pos, glm::vec3 rot, glm::vec3 vel, glm::vec3 ang) {
  transform().setPosition(pos);
  transform().setEulerAngles(rot);
  if (eng::Rigidbody* rb = mRb.get()) {
    rb->setPosition(pos);
    rb->setRotation(transform().rotation());
    rb->setVelocity(vel);
    rb->setAngularVelocity(ang);
  }
  renew();
}

REGISTER_COMPONENT_DERIVED(SyncRigidbody, eng::net::NetworkedBehaviour,
                           field("updatesPerSecond", &SyncRigidbody::updatesPerSecond),
                           field("isImportant", &SyncRigidbody::isImportant),
                           field("canUpdate", &SyncRigidbody::canUpdate),
                           field("mRb", &SyncRigidbody::mRb), handler("Sync", &SyncRigidbody::Sync),
                           remoteCall(SyncRigidbody::kSyncCall, "OnSync", &SyncRigidbody::OnSync,
                                      eng::RemoteSender::Owner))

}  // namespace arbook
