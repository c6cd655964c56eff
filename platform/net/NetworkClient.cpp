/*
 * Holds a client's connection to a server on a thread of its own and turns what arrives into
 * entries on a shared InboundQueue. connect() starts that thread, which tries the addresses in
 * turn, greets with a Hello and waits for a Welcome. After that, reliable frames run over TCP, and
 * quick calls over UDP if that path could be opened. send() and sendQuick() post their work to the
 * thread instead of touching the sockets, while a repeating tick sends pings and watches for
 * silence. close() joins the thread before it tears the sockets down.
 */
#include "platform/net/NetworkClient.h"

#include <array>
#include <chrono>
#include <deque>
#include <thread>

#include <asio.hpp>

#include "platform/engine/Log.h"

namespace eng::net {

namespace {
using asio::ip::tcp;
using asio::ip::udp;
using Clock = std::chrono::steady_clock;

constexpr auto kClientTick = std::chrono::milliseconds(20);
constexpr auto kAttemptLimit = std::chrono::seconds(5);  // per address, connect and greeting
constexpr int kMaxRefusals = 8;

std::chrono::duration<double> seconds(double s) {
  return std::chrono::duration<double>(s);
}
}  // namespace

// Once connect() has started the thread, the plain members belong to it, and other threads use the
// atomics or post to io. Pending handlers hold a shared_ptr to this object, so it outlives the
// NetworkClient until they have run or been dropped.
struct NetworkClient::Impl : std::enable_shared_from_this<Impl> {
  Impl(std::shared_ptr<InboundQueue> q, double timeout) : queue(std::move(q)), timeout(timeout) {}

  std::shared_ptr<InboundQueue> queue;
  // Atomic because setTimeout() writes it from the caller's thread while check() reads it on the
  // io thread.
  std::atomic<double> timeout;
  std::atomic<State> state{State::Connecting};
  asio::io_context io;
  tcp::resolver resolver{io};
  tcp::socket socket{io};
  udp::socket quick{io};
  asio::steady_timer ticker{io};
  std::thread thread;
  bool stopping = false;

  std::vector<std::string> addresses;
  // Index of the address to try next, so the one in use is at nextAddress - 1.
  std::size_t nextAddress = 0;
  std::uint16_t port = 0;
  wire::Hello hello;
  std::string tried;
  std::string lastError;
  Clock::time_point attemptStarted;
  std::uint64_t attempt = 0;  // tells the handlers of an abandoned attempt apart

  wire::FrameReader reader;
  std::array<std::uint8_t, 16384> buffer{};
  std::deque<std::shared_ptr<const std::vector<std::uint8_t>>> out;
  bool writing = false;
  Clock::time_point lastHeard;
  Clock::time_point lastPing;
  int refusals = 0;

  PlayerId player = kNoPlayer;
  std::uint64_t udpSecret = 0;
  std::uint64_t ownServerId = 0;
  std::string hostToken;
  // True between sending ClaimHost and the HostChanged that answers it; the connect result is held
  // back for that time.
  bool claiming = false;
  wire::Welcome welcome;
  std::array<std::uint8_t, wire::kMaxFrame + 64> datagram{};

  void push(std::unique_ptr<Inbound> in) { queue->push(std::move(in)); }
  std::unique_ptr<Inbound> entry(Inbound::Kind kind) {
    auto in = std::make_unique<Inbound>();
    in->kind = kind;
    return in;
  }

  // --- Connecting -----------------------------------------------------------------------------

  void tryNext() {
    asio::error_code closing;
    socket.close(closing);
    // Bytes or queued frames left from the previous address must not leak into the new stream.
    reader = wire::FrameReader();
    out.clear();
    writing = false;
    if (nextAddress >= addresses.size())
      return failConnect("Could not connect to " + tried + ": " + lastError);
    std::string address = addresses[nextAddress++];
    tried += (tried.empty() ? "" : ", ") + address + ":" + std::to_string(port);
    attemptStarted = Clock::now();
    // Handlers keep this number and return early when it no longer matches, since a cancelled
    // operation still calls its handler.
    std::uint64_t mine = ++attempt;
    resolver.async_resolve(
        address, std::to_string(port),
        [self = shared_from_this(), mine](asio::error_code ec, tcp::resolver::results_type found) {
          if (self->stopping || mine != self->attempt) return;
          if (ec) return self->attemptFailed(ec.message());
          asio::async_connect(self->socket, found,
                              [self, mine](asio::error_code ec2, const tcp::endpoint&) {
                                if (self->stopping || mine != self->attempt) return;
                                if (ec2) return self->attemptFailed(ec2.message());
                                self->greet();
                              });
        });
  }

  void attemptFailed(const std::string& why) {
    lastError = why;
    tryNext();
  }

  void greet() {
    asio::error_code ec;
    socket.set_option(tcp::no_delay(true), ec);
    lastHeard = Clock::now();
    // Reading starts before the Hello goes out; the read carries the current attempt number, so it
    // dies with the attempt.
    read(attempt);
    write(wire::encodeFrame(hello));
  }

  void failConnect(const std::string& message) {
    // Closed is set first, so the read loop that may have called this stops instead of reporting a
    // loss on top of the failed connect.
    state = State::Closed;
    auto in = entry(Inbound::Kind::ConnectResult);
    in->success = false;
    in->message = message;
    push(std::move(in));
    closeSockets();
  }

  // Order matters here: player and udpSecret have to be set before openQuickPath(), which already
  // sends a datagram carrying both.
  void welcomed(const wire::Welcome& w) {
    state = State::Connected;
    welcome = w;
    player = w.playerId;
    udpSecret = w.udpSecret;
    lastPing = Clock::now();
    openQuickPath(w.udpPort);
    // A matching server id means the server runs in this process, so the host token is presented.
    // Success is then reported by the HostChanged handler, with the new host's id.
    if (ownServerId != 0 && w.serverId == ownServerId && !hostToken.empty()) {
      claiming = true;
      write(wire::encodeFrame(wire::ClaimHost{hostToken}));
      return;
    }
    reportConnected(w.hostId);
  }

  void reportConnected(PlayerId hostId) {
    auto in = entry(Inbound::Kind::ConnectResult);
    in->success = true;
    in->message = "Connected to " + addresses[nextAddress - 1] + ":" + std::to_string(port);
    in->playerId = welcome.playerId;
    in->hostId = hostId;
    push(std::move(in));
  }

  // Opens UDP to the address TCP ended up on, in the same IP family. With port 0 or an error,
  // quick stays closed and sendQuick() falls back to TCP.
  void openQuickPath(std::uint16_t udpPort) {
    asio::error_code ec;
    tcp::endpoint server = socket.remote_endpoint(ec);
    if (ec || udpPort == 0) return;
    quick.open(server.protocol() == tcp::v4() ? udp::v4() : udp::v6(), ec);
    if (!ec) quick.connect(udp::endpoint(server.address(), udpPort), ec);
    if (ec) {
      quick.close(ec);
      return;  // reliable only
    }
    receiveDatagram();
    sendDatagram(wire::Ping{0});  // tells the server where our datagrams come from
  }

  // --- Traffic --------------------------------------------------------------------------------

  void read(std::uint64_t mine) {
    socket.async_read_some(asio::buffer(buffer), [self = shared_from_this(), mine](
                                                     asio::error_code ec, std::size_t n) {
      if (self->stopping || mine != self->attempt || self->state == State::Closed) return;
      if (ec)
        return self->lost(ec == asio::error::eof ? "the server closed the connection"
                                                 : ec.message());
      self->lastHeard = Clock::now();
      self->reader.append(std::span(self->buffer.data(), n));
      // One read may bring several frames or part of one; next() yields payloads until none is
      // complete. Handling a frame can close the connection or move on to another address, which
      // replaces the reader, so both are checked before the loop goes on.
      while (auto payload = self->reader.next()) {
        self->handle(*payload);
        if (self->state == State::Closed || mine != self->attempt) return;
      }
      if (self->reader.failed()) return self->lost("unreadable stream: " + self->reader.failure());
      self->read(mine);
    });
  }

  // While still connecting, a loss merely moves on to the next address; after the welcome it ends
  // the connection and queues a Disconnected entry.
  void lost(const std::string& why) {
    if (state == State::Connecting) return attemptFailed(why);
    Log::warning("Connection lost: " + why);
    state = State::Closed;
    push(entry(Inbound::Kind::Disconnected));
    closeSockets();
  }

  // Frames queue up in out and go one at a time, because asio forbids overlapping async_write
  // calls on one stream. If a write is under way, its handler picks up the new frame.
  void write(std::vector<std::uint8_t> bytes) {
    if (state == State::Closed) return;
    out.push_back(std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes)));
    if (!writing) writeNext();
  }

  void writeNext() {
    if (out.empty()) {
      writing = false;
      return;
    }
    writing = true;
    // The handler shares ownership of the bytes, so they stay valid even if tryNext() clears the
    // queue during the write.
    auto bytes = out.front();
    asio::async_write(
        socket, asio::buffer(*bytes),
        [self = shared_from_this(), bytes, mine = attempt](asio::error_code ec, std::size_t) {
          if (self->stopping || mine != self->attempt) return;
          if (!self->out.empty()) self->out.pop_front();
          if (ec) {
            self->writing = false;
            return;  // the read side reports the loss
          }
          self->writeNext();
        });
  }

  void sendDatagram(const wire::Message& m) {
    auto bytes = std::make_shared<std::vector<std::uint8_t>>(
        wire::encodeDatagram({player, udpSecret, wire::encodePayload(m)}));
    // The empty handler exists to keep the buffer alive until the send completes; a lost datagram
    // is not reported.
    quick.async_send(asio::buffer(*bytes), [bytes](asio::error_code, std::size_t) {});
  }

  void receiveDatagram() {
    quick.async_receive(asio::buffer(datagram),
                        [self = shared_from_this()](asio::error_code ec, std::size_t n) {
                          if (self->stopping || ec == asio::error::operation_aborted) return;
                          if (!ec) self->onDatagram(std::span(self->datagram.data(), n));
                          // Errors other than cancellation do not end the loop, so one failed
                          // receive leaves the quick path usable.
                          if (self->quick.is_open()) self->receiveDatagram();
                        });
  }

  void onDatagram(std::span<const std::uint8_t> bytes) {
    auto d = wire::decodeDatagram(bytes);
    if (!d || d->secret != udpSecret) return;  // not from our server
    std::string error;
    auto m = wire::decodePayload(d->payload, &error);
    // Relayed calls are the one message accepted over UDP; anything else is dropped without
    // counting as a refusal.
    if (auto* relay = m ? std::get_if<wire::Relay>(&*m) : nullptr) onRelay(*relay);
  }

  void refuse(const std::string& what) {
    Log::warning("Refused " + what + " from the server");
    // The count is never reset while the client lives, so the eighth refusal ends the connection
    // however far apart they came.
    if (++refusals >= kMaxRefusals) lost("the server keeps sending refused messages");
  }

  void handle(const std::vector<std::uint8_t>& payload) {
    std::string error;
    std::optional<wire::Message> m = wire::decodePayload(payload, &error);
    if (!m) return refuse("a malformed message (" + error + ")");
    // Before the welcome, a well-formed message must be Welcome or Refused. A refusal, a version
    // mismatch or any other message fails the whole connect without trying the remaining
    // addresses.
    if (state == State::Connecting) {
      if (auto* w = std::get_if<wire::Welcome>(&*m)) {
        if (w->version != kProtocolVersion)
          return failConnect("Protocol version mismatch: the server speaks version " +
                             std::to_string(w->version) + ", this client version " +
                             std::to_string(kProtocolVersion));
        return welcomed(*w);
      }
      if (auto* r = std::get_if<wire::Refused>(&*m)) return failConnect(r->message);
      return failConnect("The server did not greet");
    }
    std::visit([&](const auto& v) { on(v); }, *m);
  }

  // Shared by the TCP and UDP paths, so a call looks the same in the queue whichever way it came.
  void onRelay(const wire::Relay& r) {
    auto in = entry(Inbound::Kind::Call);
    in->object = r.object;
    in->callId = r.callId;
    in->sender = r.sender;
    in->args = r.args;
    push(std::move(in));
  }

  void on(const wire::Relay& r) { onRelay(r); }
  void on(const wire::JoinResult& r) {
    auto in = entry(Inbound::Kind::JoinResult);
    in->channel = r.channel;
    in->success = r.success;
    in->message = r.message;
    in->scene = r.scene;
    in->players = r.players;
    push(std::move(in));
  }
  void on(const wire::PlayerJoined& p) {
    auto in = entry(Inbound::Kind::PlayerJoined);
    in->player = p.player;
    push(std::move(in));
  }
  void on(const wire::PlayerLeft& p) {
    auto in = entry(Inbound::Kind::PlayerLeft);
    in->player = p.player;
    push(std::move(in));
  }
  void on(const wire::Created& c) {
    auto in = entry(Inbound::Kind::Created);
    in->object = c.object;
    in->sender = c.owner;
    in->path = c.path;
    in->function = c.function;
    in->args = c.args;
    push(std::move(in));
  }
  void on(const wire::Destroyed& d) {
    auto in = entry(Inbound::Kind::Destroyed);
    in->object = d.object;
    push(std::move(in));
  }
  void on(const wire::Notice& n) {
    auto in = entry(Inbound::Kind::Error);
    in->message = n.message;
    push(std::move(in));
  }
  void on(const wire::LeftChannel& l) {
    auto in = entry(Inbound::Kind::LeftChannel);
    in->channel = l.channel;
    push(std::move(in));
  }
  void on(const wire::HostChanged& h) {
    // The first HostChanged after a claim becomes the delayed connect result and is not queued as
    // a host change as well.
    if (claiming) {
      claiming = false;
      return reportConnected(h.hostId);
    }
    auto in = entry(Inbound::Kind::HostChanged);
    in->hostId = h.hostId;
    push(std::move(in));
  }
  // Nothing to do: read() has already refreshed lastHeard when the bytes came in.
  void on(const wire::Pong&) {}
  // Catches the message types without an overload above; overload resolution prefers those plain
  // functions to this template.
  template <class M>
  void on(const M&) {
    refuse("a message only a client sends");
  }

  // --- Time -----------------------------------------------------------------------------------

  void tick() {
    ticker.expires_after(kClientTick);
    ticker.async_wait([self = shared_from_this()](asio::error_code ec) {
      if (ec == asio::error::operation_aborted || self->stopping) return;
      self->check();
      if (self->state != State::Closed) self->tick();
    });
  }

  void check() {
    // A connection that has ended, its result already handed over, has nothing left to time out;
    // a tick that was under way when it ended must not report it lost as well.
    if (state == State::Closed) return;
    Clock::time_point now = Clock::now();
    if (state == State::Connecting) {
      if (now - attemptStarted > kAttemptLimit) {
        // Needed when no address is left: tryNext() then fails before raising the number itself,
        // and the aborted handler would report a second failure.
        ++attempt;  // abandons the attempt's handlers
        attemptFailed("no answer");
      }
      return;
    }
    double limit = timeout;
    // lastHeard moves on TCP reads, not on datagrams, so UDP traffic alone does not keep a
    // connection alive.
    if (now - lastHeard > seconds(limit)) {
      Log::warning("Connection timed out after " + std::to_string(limit) + " s");
      ++attempt;
      state = State::Closed;
      push(entry(Inbound::Kind::Disconnected));
      closeSockets();
      return;
    }
    // Pings go out about once a second, or faster for short limits: a limit of 120 s gives min(1,
    // 30) = 1 s, a limit of 2 s gives 0.5 s.
    if (now - lastPing > seconds(std::min(1.0, limit / 4))) {
      lastPing = now;
      write(wire::encodeFrame(
          wire::Ping{static_cast<std::uint64_t>(now.time_since_epoch().count())}));
    }
  }

  void closeSockets() {
    asio::error_code ec;
    socket.shutdown(tcp::socket::shutdown_both, ec);
    socket.close(ec);
    quick.close(ec);
  }

  // Runs on the closing thread. Joining first means that no handler runs alongside the lines
  // below, which is why stopping can be a plain bool.
  void shutdown() {
    io.stop();
    if (thread.joinable()) thread.join();
    stopping = true;
    state = State::Closed;
    resolver.cancel();
    ticker.cancel();
    closeSockets();
    // Runs the cancelled handlers once, so they see stopping and let go of their shared_ptr.
    // Handlers left inside io would keep this object, which owns io, alive.
    io.restart();
    io.poll();
  }
};

NetworkClient::NetworkClient(std::shared_ptr<InboundQueue> queue, double timeoutSeconds)
    : impl_(std::make_shared<Impl>(std::move(queue), timeoutSeconds)) {}

NetworkClient::~NetworkClient() {
  close();
}

// Call it once per client: assigning to a std::thread that is still joinable terminates the
// process. The fields are filled in before the thread starts, so they need no lock.
void NetworkClient::connect(std::vector<std::string> addresses, std::uint16_t port,
                            wire::Hello hello, std::uint64_t ownServerId, std::string hostToken) {
  Impl& i = *impl_;
  i.ownServerId = ownServerId;
  i.hostToken = std::move(hostToken);
  std::erase_if(addresses, [](const std::string& a) { return a.empty(); });
  i.addresses = std::move(addresses);
  i.port = port;
  i.hello = std::move(hello);
  i.lastError = "no address given";
  // Posted before run() starts, since run() returns at once when it has no work. From then on the
  // tick keeps it busy until the state is Closed.
  asio::post(i.io, [self = impl_] {
    self->tryNext();
    self->tick();
  });
  i.thread = std::thread([self = impl_] { self->io.run(); });
}

// Encodes on the caller's thread, so an oversized message is logged and dropped here. A message
// that reaches the io thread while the state is not Connected is dropped silently.
void NetworkClient::send(wire::Message message) {
  std::vector<std::uint8_t> bytes;
  try {
    bytes = wire::encodeFrame(message);
  } catch (const std::length_error& e) {
    Log::error(std::string("Message not sent: ") + e.what());
    return;
  }
  asio::post(impl_->io, [self = impl_, bytes = std::move(bytes)]() mutable {
    if (self->state == State::Connected) self->write(std::move(bytes));
  });
}

void NetworkClient::sendQuick(wire::Call call) {
  asio::post(impl_->io, [self = impl_, call = std::move(call)]() mutable {
    if (self->state != State::Connected) return;
    try {
      if (self->quick.is_open())
        self->sendDatagram(call);
      else
        self->write(wire::encodeFrame(call));
    } catch (const std::length_error& e) {
      Log::error(std::string("Message not sent: ") + e.what());
    }
  });
}

void NetworkClient::setTimeout(double seconds) {
  impl_->timeout = seconds;
}

void NetworkClient::close() {
  // A second close, such as the destructor's after an explicit one, finds stopping set and does
  // nothing.
  if (!impl_->stopping) impl_->shutdown();
}

NetworkClient::State NetworkClient::state() const {
  return impl_->state;
}

}  // namespace eng::net
