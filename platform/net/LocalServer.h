#pragma once
// The local server a hosting device runs, on a thread of its own (asio). It accepts clients on TCP
// (and quick calls on UDP), gives player ids, keeps channels of players with a player limit,
// relays remote calls to their targets, keeps saved calls per object and id for late joiners,
// creates networked objects for the channel, announces itself to the LAN lobby, and trusts no
// peer: every frame is length-checked and decoded strictly, every call is checked against the
// remote-call rules (RemoteSchema), a refused message is logged, and a peer that keeps sending
// refused messages is dropped.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/net/NetTypes.h"
#include "platform/net/RemoteSchema.h"

namespace eng::net {

class LocalServer {
 public:
  LocalServer(ServerConfig config, std::shared_ptr<const RemoteSchema> schema);
  ~LocalServer();  // stops
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  // Opens the ports and starts serving; false with the reason in `error`.
  bool start(std::string& error);
  void stop();
  bool running() const;

  std::uint16_t tcpPort() const;
  std::uint16_t udpPort() const;
  const ServerConfig& config() const;
  // The secret a client of this process presents to be the host, once the welcome's serverId
  // shows that the server is this one. Never sent by the server.
  const std::string& hostToken() const;
  std::uint64_t serverId() const;
  // Players connected now (any channel).
  int playerCount() const;

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace eng::net
