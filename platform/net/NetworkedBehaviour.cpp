/*
 * Answers identity questions by looking up the networked object afresh on each call, so nothing is
 * cached here, and forwards remote calls to the session under the id that object reports.
 */
#include "platform/net/NetworkedBehaviour.h"

#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SceneObject.h"
#include "platform/net/NetworkedObject.h"

namespace eng::net {

NetworkedObject* NetworkedBehaviour::networkObject() const {
  return getComponentInParent<NetworkedObject>(true);
}

NetworkId NetworkedBehaviour::networkId() const {
  NetworkedObject* o = networkObject();
  return o ? o->networkId() : kNoNetworkId;
}

PlayerId NetworkedBehaviour::owner() const {
  NetworkedObject* o = networkObject();
  return o ? o->owner() : kNoPlayer;
}

bool NetworkedBehaviour::isOwner() const {
  NetworkedObject* o = networkObject();
  return o && o->isOwner();
}

bool NetworkedBehaviour::isHost() const {
  return network().isHost();
}

void NetworkedBehaviour::send(int callId, Target target, Delivery delivery, Args args) {
  NetworkId id = networkId();
  // An object can be found and still have no id, for example a second networked object within one
  // creation, so the id is tested and not just the pointer.
  if (id == kNoNetworkId) {
    Log::warning("Remote call " + std::to_string(callId) + " from " + sceneObject().name() +
                 " dropped: the object is not networked");
    return;
  }
  network().send(id, callId, target, delivery, std::move(args));
}

// Registered so that networked components name it as their base.
REGISTER_COMPONENT(NetworkedBehaviour)

}  // namespace eng::net
