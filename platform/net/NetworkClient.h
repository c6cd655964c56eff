#pragma once
// The client's connection to a server, on a thread of its own (asio). It tries the given
// addresses in order, greets the server with our protocol version, then turns every server frame
// into an Inbound entry for the main thread. It pings the server and counts the connection as
// lost after `timeout` seconds without a word. NetworkSystem owns it; nothing here touches the
// engine.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/Inbound.h"
#include "platform/net/Protocol.h"

namespace eng::net {

class NetworkClient {
 public:
  enum class State { Connecting, Connected, Closed };

  NetworkClient(std::shared_ptr<InboundQueue> queue, double timeoutSeconds);
  ~NetworkClient();  // closes without a notification
  NetworkClient(const NetworkClient&) = delete;
  NetworkClient& operator=(const NetworkClient&) = delete;

  // Starts connecting; the outcome arrives as a ConnectResult entry. When the welcome comes from
  // the server whose id is `ownServerId` (the one this process runs), the client claims the host
  // role with `hostToken` first and reports the connect once the server has answered the claim.
  void connect(std::vector<std::string> addresses, std::uint16_t port, wire::Hello hello,
               std::uint64_t ownServerId = 0, std::string hostToken = "");
  // Thread-safe: queued for the connection's thread.
  void send(wire::Message message);
  void sendQuick(wire::Call call);
  void setTimeout(double seconds);
  // Ends the connection at once, without any entry for the main thread.
  void close();
  State state() const;

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace eng::net
