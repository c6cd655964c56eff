#pragma once
// The LAN lobby: listens on a UDP port for the announcements of servers on the local network and
// keeps the list of those heard recently (name, player count, external and internal address).
// A server that has not announced for `staleSeconds` is dropped. Changes of the list raise
// listChanged on the main thread (NetworkSystem polls the lobby at the frame's input phase).
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/net/NetTypes.h"

namespace eng::net {

class LobbyClient {
 public:
  LobbyClient();
  ~LobbyClient();
  LobbyClient(const LobbyClient&) = delete;
  LobbyClient& operator=(const LobbyClient&) = delete;

  // Listens on `port` at `bindAddress` ("0.0.0.0" on a LAN, "127.0.0.1" in tests); false when the
  // port cannot be opened (logged). Port 0 takes any free port.
  bool start(std::uint16_t port, const std::string& bindAddress = "0.0.0.0");
  void stop();
  bool active() const;
  std::uint16_t port() const;  // the port listened on (the "remote port" servers announce to)

  void setStaleSeconds(double seconds) { staleSeconds_ = seconds; }
  // The servers currently known, in the order they were first heard.
  const std::vector<ServerEntry>& servers() const { return servers_; }
  Event<> listChanged;

  // Takes what arrived, drops stale servers and raises listChanged when the list changed.
  void poll();
  // Blocks until an announcement arrived or `limit` passed (tests and tools, between frames).
  bool waitForAnnouncement(std::chrono::milliseconds limit);

 private:
  struct Listener;
  std::shared_ptr<Listener> listener_;
  std::vector<ServerEntry> servers_;
  std::vector<std::chrono::steady_clock::time_point> lastHeard_;
  double staleSeconds_ = 3.0;
};

}  // namespace eng::net
