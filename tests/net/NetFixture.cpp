/*
 * Runs a server, its own client and the engine in one test process and advances them by hand.
 * HostFixture's constructor returns only when the client is host, has joined channel 1 and scene
 * object 7 exists, so tests can start calling at once. Its waits go through pumpUntil, which
 * alternates between waiting briefly for network input and running a frame. RawPeer stands outside
 * the engine: it blocks on its own socket and runs no frames.
 */
#include "tests/net/NetFixture.h"

#include <poll.h>

#include <stdexcept>

#include "platform/net/NetworkedObject.h"

namespace eng::testing {

using Clock = std::chrono::steady_clock;

const std::filesystem::path& netContent() {
  static TempDir dir;
  // The comma expression makes the write part of a static's initialisation, which C++ runs once,
  // on the first call.
  static bool written = (writeNetContent(dir.path()), true);
  (void)written;
  return dir.path();
}

bool pumpUntil(EngineFixture& fixture, const std::function<bool()>& done) {
  auto deadline = Clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (Clock::now() > deadline) return false;
    net::network().waitForInbound(std::chrono::milliseconds(5));
    fixture.runFrames(1);
  }
  return true;
}

HostFixture::HostFixture(net::ServerConfig config) : fixture(netContent()) {
  // Port 0 lets the system pick a free one; the real number is read back after the start.
  config.tcpPort = 0;
  config.bindAddress = "127.0.0.1";
  if (!net().startServer(config, {"Arena"})) throw std::runtime_error("server did not start");
  port_ = net().serverTcpPort();
  net().connect("127.0.0.1", "127.0.0.1", port_);
  bool joined = false;
  net().joinChannelResult.add([&](int, bool ok, const std::string&) { joined = ok; });
  if (!pumpUntil(fixture, [&] { return !net().isConnecting(); }) || !net().isHost())
    throw std::runtime_error("the host did not connect");
  net().joinChannel(1, "Arena");
  if (!pumpUntil(fixture, [&] { return joined && net().object(7); }))
    throw std::runtime_error("the host did not join");
  // The handler refers to the local `joined`, which ends with this constructor, so it must not
  // stay registered.
  net().joinChannelResult.clear();
}

NetProbe& HostFixture::match() {
  return *net().object(7)->getComponent<NetProbe>();
}

bool HostFixture::roundTrip() {
  // A new number each time, from 1001 on, keeps an earlier call from passing for this one.
  int n = ++next_;
  std::string want = "Count " + std::to_string(n) + " from " + std::to_string(net().playerId());
  match().rpc(1, net::Target::All, n);
  return pumpUntil(fixture, [&] {
    auto& calls = match().calls;
    return !calls.empty() && calls.back() == want;
  });
}

RawPeer::RawPeer(std::uint16_t port) {
  socket_.connect({asio::ip::make_address("127.0.0.1"), port});
}

void RawPeer::sendBytes(const std::vector<std::uint8_t>& bytes) {
  asio::error_code ec;
  asio::write(socket_, asio::buffer(bytes), ec);
}

std::optional<net::wire::Message> RawPeer::read(std::chrono::milliseconds limit) {
  auto deadline = Clock::now() + limit;
  while (true) {
    // Buffered frames come first, so messages that arrived before a close are still delivered.
    if (auto payload = reader_.next()) return net::wire::decodePayload(*payload, nullptr);
    if (closed_) return std::nullopt;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd p{socket_.native_handle(), POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
    std::array<std::uint8_t, 4096> buffer;
    asio::error_code ec;
    std::size_t n = socket_.read_some(asio::buffer(buffer), ec);
    if (ec) {
      closed_ = true;
      continue;
    }
    reader_.append(std::span(buffer.data(), n));
  }
}

bool RawPeer::closedWithin(std::chrono::milliseconds limit) {
  auto deadline = Clock::now() + limit;
  // Messages read while waiting for the close are discarded.
  while (!closed_ && Clock::now() < deadline)
    read(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()));
  return closed_;
}

net::PlayerId RawPeer::greetAndJoin() {
  send(net::wire::Hello{net::kProtocolVersion, "Raw"});
  net::PlayerId id = net::kNoPlayer;
  if (auto m = read(std::chrono::seconds(2)))
    if (auto* w = std::get_if<net::wire::Welcome>(&*m)) id = w->playerId;
  send(net::wire::Join{1, "Arena"});
  // Skips up to ten messages to find the join result; silence or a close ends the search too.
  for (int i = 0; i < 10; ++i) {
    auto m = read(std::chrono::seconds(2));
    if (!m || std::holds_alternative<net::wire::JoinResult>(*m)) break;
  }
  return id;
}

}  // namespace eng::testing
