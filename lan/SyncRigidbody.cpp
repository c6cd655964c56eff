/*
 * Extends the pose sync with linear and angular velocity, and uses the body's sleep state to
 * decide when to send. On the owner, FixedUpdate or Sync stores the pose in mLastPos and mLastRot
 * and then calls send, which reads it from there; on the receivers OnSync applies pose and
 * velocities to the body.
 */
#include "lan/SyncRigidbody.h"

#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace arbook {

using eng::net::Target;

void SyncRigidbody::Awake() {
  if (!mRb)
    if (auto* rb = sceneObject().getComponent<eng::Rigidbody>()) mRb = *rb;
  SyncTransform::Awake();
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
  if (!due()) return;
  eng::Rigidbody* rb = mRb.get();
  const bool sleeping = rb && rb->isSleeping();
  // Returns before renew(), so the send stays due while the body sleeps and waking is noticed at
  // the next fixed step.
  if (sleeping && mWasSleeping) return;
  renew();
  const glm::vec3 pos = transform().position(), rot = transform().eulerAngles();
  // An unchanged pose is skipped only if the body was awake at the last check; one that has just
  // woken is sent even from the same spot, since its velocities may be new.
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
  SyncTransform::OnSync(pos, rot);
  if (eng::Rigidbody* rb = mRb.get()) {
    rb->setPosition(pos);
    // The base call has just turned the Euler angles into the transform's rotation, so it must
    // come first.
    rb->setRotation(transform().rotation());
    rb->setVelocity(vel);
    rb->setAngularVelocity(ang);
  }
}

REGISTER_COMPONENT_DERIVED(SyncRigidbody, SyncTransform, field("mRb", &SyncRigidbody::mRb),
                           field("mWasSleeping", &SyncRigidbody::mWasSleeping),
                           remoteCall(SyncRigidbody::kSyncCall, "OnSync", &SyncRigidbody::OnSync,
                                      eng::RemoteSender::Owner))

}  // namespace arbook
