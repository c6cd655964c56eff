#pragma once
// The networked identity of a scene object: its network id and its owner. Remote calls are
// addressed to it by numeric id and run the remote-call handler registered under that id on a
// component of the same object (platform/engine/RemoteCall.h).
//
// A scene object placed in scene data carries its id in `sceneId` (1 to 999); it is owned by the
// host. An object created through the kit (NetworkSystem::instantiate) gets its id from the server
// and is owned by the player who asked for it; its id and owner are settled before any component
// of it is woken, so an on-creation hook can already ask isOwner().
#include "platform/engine/Component.h"
#include "platform/net/NetTypes.h"

namespace eng::net {

class NetworkedObject : public Component {
 public:
  NetworkedObject() = default;
  NetworkedObject(NetworkId id, PlayerId owner) : id_(id), owner_(owner), assigned_(true) {}

  int sceneId = 0;  // scene data

  NetworkId networkId() const;
  PlayerId owner() const;
  // This device's player owns the object.
  bool isOwner() const;
  // The resource path it was created from ("" for a scene object).
  const std::string& creationPath() const { return creationPath_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  friend class NetworkSystem;
  void settle() const;

  mutable NetworkId id_ = kNoNetworkId;
  mutable PlayerId owner_ = kNoPlayer;
  mutable bool assigned_ = false;
  std::string creationPath_;
  bool registered_ = false;
};

}  // namespace eng::net
