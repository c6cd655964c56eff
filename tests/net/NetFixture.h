#pragma once
// In-process network fixtures: an engine hosting a loopback server with its own client in channel
// 1 of the probe scene, and a raw socket that speaks (or garbles) the wire protocol by hand.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <asio.hpp>

#include "platform/net/NetworkSystem.h"
#include "platform/net/Protocol.h"
#include "tests/net/NetProbe.h"
#include "tests/support/EngineFixture.h"

namespace eng::testing {

// The content folder of the probe (written once per test program).
const std::filesystem::path& netContent();

// Runs frames of `fixture` until `done` holds or five seconds of real time pass.
bool pumpUntil(EngineFixture& fixture, const std::function<bool()>& done);

class HostFixture {
 public:
  explicit HostFixture(net::ServerConfig config = {});
  EngineFixture fixture;
  net::NetworkSystem& net() { return net::network(); }
  std::uint16_t port() const { return port_; }
  NetProbe& match();  // the scene probe, id 7
  // The host sends call 1 to All and sees it come back: the server still serves it.
  bool roundTrip();

 private:
  std::uint16_t port_ = 0;
  int next_ = 1000;
};

// A hand-driven peer on a raw TCP socket.
class RawPeer {
 public:
  explicit RawPeer(std::uint16_t port);
  void sendBytes(const std::vector<std::uint8_t>& bytes);
  void send(const net::wire::Message& m) { sendBytes(net::wire::encodeFrame(m)); }
  // Greets, joins channel 1 of "Arena" and reads up to the join result; the player id.
  net::PlayerId greetAndJoin();
  // The next message, or nothing when none came within the limit or the connection closed.
  std::optional<net::wire::Message> read(std::chrono::milliseconds limit);
  // True when the server closed the connection within the limit.
  bool closedWithin(std::chrono::milliseconds limit);

 private:
  asio::io_context io_;
  asio::ip::tcp::socket socket_{io_};
  net::wire::FrameReader reader_;
  bool closed_ = false;
};

}  // namespace eng::testing
