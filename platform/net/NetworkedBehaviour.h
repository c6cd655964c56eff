#pragma once
// Base of components that take part in the network: they reach their object's networked identity
// (on the same object or a parent), ask who owns it and whether this device hosts, and send remote
// calls to it by numeric id:
//
//   rpc(17, Target::AllSaved, winner);            // RFC_FinishGame on every device, kept for later
//   rpcQuick(1, Target::Others, position, euler); // unreliable, never saved
//
// Arguments are int, float, bool, strings, glm::vec3 and glm::quat. Calls to All and Host run on
// this device too, through the same handler. With no networked object the call is dropped with a
// log line.
#include <string>

#include "platform/engine/Component.h"
#include "platform/net/NetTypes.h"
#include "platform/net/NetworkSystem.h"

namespace eng::net {

class NetworkedObject;

class NetworkedBehaviour : public Component {
 public:
  NetworkedObject* networkObject() const;
  NetworkId networkId() const;
  PlayerId owner() const;
  bool isOwner() const;
  bool isHost() const;

  template <class... A>
  void rpc(int callId, Target target, const A&... args) {
    send(callId, target, Delivery::Reliable, Args{toRemoteArg(args)...});
  }
  template <class... A>
  void rpcQuick(int callId, Target target, const A&... args) {
    send(callId, target, Delivery::Quick, Args{toRemoteArg(args)...});
  }
  void send(int callId, Target target, Delivery delivery, Args args);
};

}  // namespace eng::net
