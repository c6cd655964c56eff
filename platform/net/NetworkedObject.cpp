#include "platform/net/NetworkedObject.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/net/NetworkSystem.h"

namespace eng::net {

namespace {
NetworkSystem* session() {
  return Engine::hasCurrent() ? Engine::current().system<NetworkSystem>() : nullptr;
}
}  // namespace

// A created object takes the identity of the creation in progress the first time anyone asks,
// which may be the on-creation hook of a component listed before this one.
void NetworkedObject::settle() const {
  if (assigned_) return;
  NetworkSystem* net = session();
  if (NetworkSystem::Creation* c = net ? net->pendingCreation() : nullptr) {
    id_ = c->id;
    owner_ = c->owner;
    assigned_ = true;
    c->id = kNoNetworkId;  // later objects of the same creation stay unnumbered
    return;
  }
  if (sceneId < 0 || static_cast<NetworkId>(sceneId) > kLastSceneId) {
    Log::error("Networked object " + sceneObject().name() + ": scene id " +
               std::to_string(sceneId) + " is outside 1.." + std::to_string(kLastSceneId));
    return;
  }
  id_ = static_cast<NetworkId>(sceneId);
}

NetworkId NetworkedObject::networkId() const {
  settle();
  return id_;
}

PlayerId NetworkedObject::owner() const {
  settle();
  if (owner_ != kNoPlayer) return owner_;
  // Scene objects belong to the host.
  NetworkSystem* net = session();
  return id_ != kNoNetworkId && id_ <= kLastSceneId && net ? net->hostId() : kNoPlayer;
}

bool NetworkedObject::isOwner() const {
  NetworkSystem* net = session();
  PlayerId own = owner();
  return net && own != kNoPlayer && own == net->playerId();
}

void NetworkedObject::Awake() {
  settle();
  if (NetworkSystem* net = session()) net->registerObject(*this);
}

void NetworkedObject::OnDestroy() {
  if (NetworkSystem* net = session()) net->unregisterObject(*this);
}

REGISTER_COMPONENT(NetworkedObject, field("sceneId", &NetworkedObject::sceneId))

}  // namespace eng::net
