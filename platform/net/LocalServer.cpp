/*
 * Runs a server for players on one background thread: TCP carries greetings, channels, object
 * creation and remote calls, one UDP socket carries quick calls and another announces the server.
 * A peer's bytes are cut into frames, decoded and dispatched by message type; handlers check them
 * against the sender's rights and the schema, then queue frames for the receivers. Peers, channels
 * and objects belong to that thread and need no lock, while atomics serve callers outside. open
 * has to succeed before begin, and shutdown must drain the pending handlers, because they own the
 * Impl.
 */
#include "platform/net/LocalServer.h"

#include <array>
#include <atomic>
#include <chrono>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <thread>

#include <asio.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/net/Protocol.h"

namespace eng::net {

namespace {

using asio::ip::tcp;
using asio::ip::udp;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kMaxQueuedBytes = 4u << 20;  // a peer that reads slower than this is dropped
// Counts greeted and ungreeted connections together.
constexpr std::size_t kMaxConnections = 64;
constexpr std::size_t kMaxObjectsPerPlayer = 64;
constexpr std::size_t kMaxNameLength = 64;
constexpr auto kGreetingDeadline = std::chrono::seconds(10);
// Timeouts and announcements are looked at once per tick, so either may come about 50 ms late.
constexpr auto kServerTick = std::chrono::milliseconds(50);

std::uint64_t randomWord() {
  // One generator per thread, because a generator must not be shared without a lock: the server id
  // is drawn on the constructing thread, the UDP secrets on the server's.
  static thread_local std::mt19937_64 gen{std::random_device{}()};
  return gen();
}

std::string randomToken() {
  std::random_device rd;
  std::string token;
  static constexpr char kHex[] = "0123456789abcdef";
  // 32 hex digits of 4 bits each make a token of 128 bits.
  for (int i = 0; i < 32; ++i) token += kHex[rd() % 16];
  return token;
}

// Accepts 1 to 64 bytes of letters, digits and the characters in extra. With extra "_", open_door
// passes while open door and open/door do not.
bool isPlainName(std::string_view s, std::string_view extra) {
  if (s.empty() || s.size() > kMaxNameLength) return false;
  // The cast matters: isalnum is undefined for negative values, which a plain char above 127 can
  // have.
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && extra.find(c) == std::string_view::npos)
      return false;
  return true;
}

// One TCP connection. Its pending handlers hold a PeerPtr, so a Peer outlives its removal from the
// server's lists until the last of them has run.
struct Peer {
  explicit Peer(tcp::socket s) : socket(std::move(s)) {}
  tcp::socket socket;
  std::string address;
  wire::FrameReader reader;
  std::array<std::uint8_t, 16384> buffer{};
  // Frames waiting to be sent. The front one stays here while it is being written, and queued
  // counts the bytes of them all, including that one.
  std::deque<std::shared_ptr<const std::vector<std::uint8_t>>> out;
  std::size_t queued = 0;
  bool writing = false;
  bool closeWhenFlushed = false;
  // Set as soon as the peer is given up. It may stay in the lists a little longer, so code that
  // walks them must expect dead peers, which send() skips.
  bool dead = false;
  PlayerId id = kNoPlayer;
  std::string data;
  int channel = -1;
  std::string scene;
  int refusals = 0;
  Clock::time_point accepted = Clock::now();
  Clock::time_point lastHeard = Clock::now();
  std::uint64_t udpSecret = 0;
  // Empty until a datagram with the right secret arrives; until then quick calls to this peer go
  // over TCP.
  std::optional<udp::endpoint> udpEndpoint;

  bool welcomed() const { return id != kNoPlayer; }
  std::string name() const {
    return welcomed() ? "player " + std::to_string(id) : "peer " + address;
  }
};
using PeerPtr = std::shared_ptr<Peer>;

// The target is kept beside the call so that a later join can decide whether the newcomer should
// receive it.
struct SavedCall {
  wire::Relay relay;
  Target target;
};

struct Channel {
  // 0 means not set yet; the first join fills in the configured limit, unless the host has set one
  // before.
  int limit = 0;
  std::vector<PlayerId> players;  // join order
  std::vector<wire::Created> objects;
  std::vector<SavedCall> saved;  // order of the last send of each (object, id)
};

}  // namespace

// Handlers capture shared_from_this(), so the object must be owned by a shared_ptr before begin()
// runs, and it lives on while a handler is pending.
struct LocalServer::Impl : std::enable_shared_from_this<Impl> {
  Impl(ServerConfig c, std::shared_ptr<const RemoteSchema> s)
      : config(std::move(c)), schema(std::move(s)), token(randomToken()), serverId(randomWord()) {
    // A missing schema becomes an empty one, so later lookups need no null check.
    if (!schema) schema = std::make_shared<RemoteSchema>();
  }

  ServerConfig config;
  std::shared_ptr<const RemoteSchema> schema;
  const std::string token;
  const std::uint64_t serverId;
  asio::io_context io;
  tcp::acceptor acceptor{io};
  udp::socket quick{io};
  udp::socket announcer{io};
  asio::steady_timer ticker{io};
  std::thread thread;
  std::atomic<bool> running{false};
  // A plain bool is enough: it is written only while the server thread is not running, before it
  // starts or after it is joined.
  bool stopping = false;
  std::atomic<int> playerCount{0};
  std::uint16_t tcpPort = 0;
  std::uint16_t udpPort = 0;
  std::string internalAddress;
  std::optional<udp::endpoint> announceTo;
  std::vector<udp::endpoint> alsoAnnounceTo;
  Clock::time_point nextAnnounce = Clock::now();

  // A peer is in this set until its greeting is accepted and in peers afterwards, so the two sizes
  // add up to the number of connections.
  std::set<PeerPtr> greeting;  // connected, not yet greeted
  std::map<PlayerId, PeerPtr> peers;
  PlayerId nextPlayer = 1;
  PlayerId host = kNoPlayer;
  std::map<int, Channel> channels;
  // Counts up across all channels, so an id is not given to a second object when the first is
  // gone.
  NetworkId nextObject = kFirstCreatedId;

  // Filled by the one outstanding receive, together with datagramFrom; both are valid only until
  // receiveDatagram() is called again.
  std::array<std::uint8_t, wire::kMaxFrame + 64> datagram{};
  udp::endpoint datagramFrom;
  Clock::time_point lastDatagramLog{};

  // --- Opening --------------------------------------------------------------------------------

  bool open(std::string& error) {
    asio::error_code ec;
    auto address = asio::ip::make_address(config.bindAddress, ec);
    if (ec) return fail(error, "bad bind address " + config.bindAddress, ec);
    tcp::endpoint tcpAt(address, config.tcpPort);
    acceptor.open(tcpAt.protocol(), ec);
    if (!ec) acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec) acceptor.bind(tcpAt, ec);
    if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) return fail(error, "cannot listen on TCP port " + std::to_string(config.tcpPort), ec);
    // Asks the socket for its port because a configured port 0 lets the system choose one;
    // announcements and the getters need the real number.
    tcpPort = acceptor.local_endpoint().port();

    udp::endpoint udpAt(address, config.udpPort);
    quick.open(udpAt.protocol(), ec);
    if (!ec) quick.bind(udpAt, ec);
    if (ec) return fail(error, "cannot open UDP port " + std::to_string(config.udpPort), ec);
    udpPort = quick.local_endpoint().port();

    internalAddress = config.bindAddress;
    if (config.announcePort != 0) {
      auto to = asio::ip::make_address(config.announceAddress, ec);
      if (ec) return fail(error, "bad announcement address " + config.announceAddress, ec);
      announceTo = udp::endpoint(to, config.announcePort);
      for (std::uint16_t port : config.extraAnnouncePorts)
        if (port != 0 && port != config.announcePort) alsoAnnounceTo.emplace_back(to, port);
      announcer.open(udp::v4(), ec);
      if (!ec) announcer.set_option(asio::socket_base::broadcast(true), ec);
      if (ec) return fail(error, "cannot open the announcement socket", ec);
    }
    if (address.is_unspecified()) internalAddress = ownAddress();
    return true;
  }

  static bool fail(std::string& error, const std::string& what, const asio::error_code& ec) {
    error = what + ": " + ec.message();
    return false;
  }

  // The address this machine uses towards the lobby (no packet is sent by connecting UDP).
  std::string ownAddress() {
    asio::error_code ec;
    udp::socket probe(io);
    probe.open(udp::v4(), ec);
    // Connecting a UDP socket only looks the route up; with the broadcast option the route of a
    // broadcast announcement gives the LAN address.
    if (!ec) probe.set_option(asio::socket_base::broadcast(true), ec);
    if (!ec && announceTo) probe.connect(*announceTo, ec);
    if (!ec && announceTo) {
      std::string own = probe.local_endpoint(ec).address().to_string();
      if (!ec && own != "0.0.0.0") return own;
    }
    // Loopback is the answer when there is no announcement address or the route cannot be found.
    return "127.0.0.1";
  }

  // Queues the first accept, receive and timer wait. Each handler queues its successor, which
  // keeps io.run() busy until shutdown.
  void begin() {
    accept();
    receiveDatagram();
    tick();
  }

  // --- Connections ----------------------------------------------------------------------------

  void accept() {
    acceptor.async_accept([self = shared_from_this()](asio::error_code ec, tcp::socket socket) {
      if (ec == asio::error::operation_aborted || self->stopping) return;
      if (!ec) self->admit(std::move(socket));
      // Accepting goes on after a failed attempt or a refused connection; only cancelling or
      // stopping ends the chain.
      self->accept();
    });
  }

  void admit(tcp::socket socket) {
    asio::error_code ec;
    // Dropped peers count until remove() has run, so a slot comes free slightly after its drop.
    if (greeting.size() + peers.size() >= kMaxConnections) {
      Log::warning("Server refused a connection: " + std::to_string(kMaxConnections) +
                   " connections already");
      socket.close(ec);
      return;
    }
    // Sends small messages at once instead of letting TCP gather them.
    socket.set_option(tcp::no_delay(true), ec);
    auto peer = std::make_shared<Peer>(std::move(socket));
    auto remote = peer->socket.remote_endpoint(ec);
    peer->address = ec ? "?" : remote.address().to_string() + ":" + std::to_string(remote.port());
    greeting.insert(peer);
    read(peer);
  }

  void read(const PeerPtr& peer) {
    peer->socket.async_read_some(
        asio::buffer(peer->buffer),
        [self = shared_from_this(), peer](asio::error_code ec, std::size_t n) {
          // Returning without another read ends the chain, and with it this handler's hold on the
          // peer.
          if (peer->dead || self->stopping) return;
          if (ec) {
            self->drop(peer, ec == asio::error::eof ? "disconnected" : ec.message(), false);
            return;
          }
          peer->lastHeard = Clock::now();
          peer->reader.append(std::span(peer->buffer.data(), n));
          // A read can bring part of a frame or several at once. The reader keeps an incomplete
          // rest, and the loop handles each whole frame in order.
          while (auto payload = peer->reader.next()) {
            self->handle(peer, *payload);
            // Handling a message may drop the peer, and the frames behind it must then not take
            // effect.
            if (peer->dead) return;
          }
          // Looked at after the loop, so frames that came before the malformed one have been
          // handled.
          if (peer->reader.failed()) {
            Log::warning("Server refused a malformed frame from " + peer->name() + ": " +
                         peer->reader.failure());
            self->drop(peer, "unreadable stream", true);
            return;
          }
          self->read(peer);
        });
  }

  void send(const PeerPtr& peer, const wire::Message& message) {
    if (peer->dead) return;
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
    try {
      bytes = std::make_shared<const std::vector<std::uint8_t>>(wire::encodeFrame(message));
    } catch (const std::length_error& e) {
      Log::error(std::string("Server could not encode a message: ") + e.what());
      return;
    }
    // queued covers frames not yet written out. A peer holding 4,194,000 bytes is dropped by a
    // frame of 400, since that passes the limit of 4,194,304.
    if (peer->queued + bytes->size() > kMaxQueuedBytes) {
      drop(peer, "it does not read what it is sent", true);
      return;
    }
    peer->queued += bytes->size();
    peer->out.push_back(std::move(bytes));
    // Starts a write only when none is running; otherwise the running one reaches this frame
    // through its handler. Two writes at once could mix their bytes in the stream.
    if (!peer->writing) write(peer);
  }

  void write(const PeerPtr& peer) {
    if (peer->out.empty()) {
      peer->writing = false;
      // The queue has just run empty, so a refusal has been handed to the system before the socket
      // closes.
      if (peer->closeWhenFlushed) close(peer);
      return;
    }
    peer->writing = true;
    auto bytes = peer->out.front();
    // The handler holds the bytes too, since the buffer passed to async_write does not own them.
    asio::async_write(peer->socket, asio::buffer(*bytes),
                      [self = shared_from_this(), peer, bytes](asio::error_code ec, std::size_t) {
                        peer->out.pop_front();
                        peer->queued -= bytes->size();
                        if (ec) {
                          peer->writing = false;
                          // A peer already dead has its removal arranged elsewhere.
                          if (!peer->dead) self->drop(peer, ec.message(), false);
                          return;
                        }
                        self->write(peer);
                      });
  }

  static void close(const PeerPtr& peer) {
    asio::error_code ec;
    peer->socket.shutdown(tcp::socket::shutdown_both, ec);
    peer->socket.close(ec);
  }

  // Takes the peer out of the server. Deferred, so that a drop in the middle of relaying to a
  // channel never changes the lists being walked.
  void drop(const PeerPtr& peer, const std::string& reason, bool misbehaved) {
    // The dead mark makes repeated drops harmless, so a caller may drop a peer that refuse() has
    // just dropped.
    if (peer->dead || stopping) return;
    peer->dead = true;
    if (misbehaved)
      Log::warning("Server dropped " + peer->name() + ": " + reason);
    else
      Log::info("Server: " + peer->name() + " left (" + reason + ")");
    asio::post(io, [self = shared_from_this(), peer] { self->remove(peer); });
  }

  void remove(const PeerPtr& peer) {
    greeting.erase(peer);
    if (peer->welcomed()) {
      // Must come before the erase: the others are told who left through playerOf(), which reads
      // the data from peers, and channel lists must not name ids missing from peers.
      leaveChannel(peer);
      peers.erase(peer->id);
      playerCount = static_cast<int>(peers.size());
      if (peer->id == host) {
        host = kNoPlayer;
        // The host role falls vacant instead of passing on; every remaining peer learns it,
        // whatever its channel.
        for (auto& [id, other] : peers) send(other, wire::HostChanged{kNoPlayer});
      }
    }
    close(peer);
  }

  void refuse(const PeerPtr& peer, const std::string& what) {
    Log::warning("Server refused " + what + " from " + peer->name());
    // Refusals add up over the whole connection. With maxRefusals 3, the third refused message
    // drops the peer.
    if (++peer->refusals >= config.maxRefusals) drop(peer, "too many refused messages", true);
  }

  // --- Messages -------------------------------------------------------------------------------

  void handle(const PeerPtr& peer, const std::vector<std::uint8_t>& payload) {
    std::string error;
    std::optional<wire::Message> message = wire::decodePayload(payload, &error);
    if (!message) {
      refuse(peer, "a malformed message (" + error + ")");
      return;
    }
    // Only a Hello is accepted from a peer without an id, so the other handlers can rely on
    // peer->id being set.
    if (!peer->welcomed() && !std::holds_alternative<wire::Hello>(*message)) {
      refuse(peer, "a message before its greeting");
      drop(peer, "it did not greet", true);
      return;
    }
    std::visit([&](const auto& m) { on(peer, m); }, *message);
  }

  void on(const PeerPtr& peer, const wire::Hello& hello) {
    if (peer->welcomed()) return refuse(peer, "a second greeting");
    if (hello.version != kProtocolVersion) {
      std::string message = "Protocol version mismatch: the server speaks version " +
                            std::to_string(kProtocolVersion) + ", this client version " +
                            std::to_string(hello.version);
      Log::warning("Server refused " + peer->name() + ": " + message);
      // The order matters: send() ignores dead peers, so the refusal is queued first, the flag has
      // write() close the socket afterwards, and only then is the peer marked dead so that nothing
      // more is read from it.
      send(peer, wire::Refused{kProtocolVersion, message});
      peer->closeWhenFlushed = true;
      if (!peer->writing) close(peer);
      peer->dead = true;
      // Deferred like drop(), so that a walk over greeting is not disturbed.
      asio::post(io, [self = shared_from_this(), peer] { self->greeting.erase(peer); });
      return;
    }
    greeting.erase(peer);
    // Ids count up and are not reused while the server object lives, so a late message cannot be
    // taken for one about a newer player.
    peer->id = nextPlayer++;
    peer->data = hello.playerData;
    // The lowest bit is forced on, so the secret cannot be 0, the value of a peer that has none
    // yet.
    peer->udpSecret = randomWord() | 1;
    peers[peer->id] = peer;
    playerCount = static_cast<int>(peers.size());
    Log::info("Server: " + peer->name() + " connected from " + peer->address);
    send(peer, wire::Welcome{kProtocolVersion, peer->id, host, peer->udpSecret, udpPort, serverId});
  }

  // The claimer always hears who hosts, so that its connect completes either way.
  void on(const PeerPtr& peer, const wire::ClaimHost& claim) {
    // The token is what makes a host: start order or a low player id gives no claim.
    if (claim.token != token) {
      refuse(peer, "a host claim with a wrong token");
      send(peer, wire::HostChanged{host});
      return;
    }
    // The first valid claim holds until that player is removed; later claimers are told who hosts.
    if (host != kNoPlayer) {
      send(peer, wire::HostChanged{host});
      return;
    }
    host = peer->id;
    Log::info("Server: " + peer->name() + " hosts");
    for (auto& [id, other] : peers) send(other, wire::HostChanged{host});
  }

  void on(const PeerPtr& peer, const wire::Join& join) {
    if (join.channel < 0 || join.channel > 1000000)
      return refuse(peer, "a join of channel " + std::to_string(join.channel));
    // An empty scene is allowed. A named one must pass both checks, since isPlainName() lets dots
    // through and so does not judge it as a path.
    if (!join.scene.empty() &&
        (!isPlainName(join.scene, "_-&.") || !ResourceStore::isSafeRelativePath(join.scene)))
      return refuse(peer, "a join naming the scene \"" + join.scene + "\"");
    // A peer is in at most one channel, so the old one is left first. If the new one turns out
    // full, the peer ends up in none.
    leaveChannel(peer);
    Channel& channel = channels[join.channel];
    if (channel.limit == 0) channel.limit = config.maxPlayersPerChannel;
    if (static_cast<int>(channel.players.size()) >= channel.limit) {
      send(peer, wire::JoinResult{join.channel,
                                  false,
                                  "Channel " + std::to_string(join.channel) + " is full (" +
                                      std::to_string(channel.limit) + " players)",
                                  join.scene,
                                  {}});
      // With a positive limit a full channel has players; this clears the entry just made when the
      // limit is zero or less.
      if (channel.players.empty()) channels.erase(join.channel);
      return;
    }
    channel.players.push_back(peer->id);
    peer->channel = join.channel;
    peer->scene = join.scene;
    wire::JoinResult result{join.channel, true, "", join.scene, {}};
    // The newcomer is already in the list, so its result names itself as well.
    for (PlayerId id : channel.players) result.players.push_back(playerOf(id));
    send(peer, result);
    // Objects go out before the saved calls, so a replayed call names an object the newcomer has
    // already been told of.
    for (const wire::Created& created : channel.objects) send(peer, created);
    for (const SavedCall& saved : channel.saved)
      if (reaches(saved.target, saved.relay.sender, peer->id)) send(peer, saved.relay);
    for (PlayerId id : channel.players)
      if (id != peer->id) send(peers[id], wire::PlayerJoined{playerOf(peer->id)});
  }

  void on(const PeerPtr& peer, const wire::Leave&) {
    // Remembered because leaveChannel() resets it. Leaving while in no channel is ignored and not
    // counted as a refusal.
    int was = peer->channel;
    if (was < 0) return;
    leaveChannel(peer);
    send(peer, wire::LeftChannel{was});
  }

  void on(const PeerPtr& peer, const wire::ChannelLimit& limit) {
    if (peer->id != host) return refuse(peer, "a channel limit (only the host sets one)");
    if (limit.maxPlayers < 1 || limit.maxPlayers > 1000 || limit.channel < 0)
      return refuse(peer, "a channel limit of " + std::to_string(limit.maxPlayers));
    // May create the channel before anyone joins. Lowering a limit removes nobody, it only stops
    // further joins, and the limit goes when the last player leaves.
    channels[limit.channel].limit = limit.maxPlayers;
  }

  void on(const PeerPtr& peer, const wire::Call& call) { relay(peer, call, Delivery::Reliable); }

  void on(const PeerPtr& peer, const wire::Create& create) {
    if (peer->channel < 0) return refuse(peer, "a creation outside any channel");
    const std::string& folder = config.creationFolder;
    // The path must lie in the creation folder, name something beyond it and be a safe relative
    // path; the prefix alone would let a path climb out again with dots.
    if (!create.path.starts_with(folder) || create.path.size() == folder.size() ||
        !ResourceStore::isSafeRelativePath(create.path))
      return refuse(peer, "the creation of \"" + create.path + "\" (outside " + folder + ")");
    if (!schema->hasKind(create.path))
      return refuse(peer, "the creation of \"" + create.path + "\" (no such template)");
    if (!create.function.empty() && !isPlainName(create.function, "_"))
      return refuse(peer, "the creation function \"" + create.function + "\"");
    Channel& channel = channels[peer->channel];
    std::size_t owned = 0;
    for (const wire::Created& c : channel.objects) owned += c.owner == peer->id;
    // Counted per channel and owner before adding: with 63 owned the 64th is made, and the next
    // one is refused.
    if (owned >= kMaxObjectsPerPlayer)
      return refuse(peer, "a creation beyond " + std::to_string(kMaxObjectsPerPlayer) + " objects");
    wire::Created created{nextObject++, peer->id, create.path, create.function, create.args};
    channel.objects.push_back(created);
    // The creator gets the message as well, and learns from it the id the server assigned.
    for (PlayerId id : channel.players) send(peers[id], created);
  }

  // Stored without telling anyone; others see it in the next Player built by playerOf().
  void on(const PeerPtr& peer, const wire::PlayerData& data) { peer->data = data.data; }

  void on(const PeerPtr& peer, const wire::Ping& ping) { send(peer, wire::Pong{ping.stamp}); }

  // Messages only a server sends.
  template <class M>
  void on(const PeerPtr& peer, const M&) {
    refuse(peer, "a message only a server sends");
  }

  Player playerOf(PlayerId id) const {
    auto it = peers.find(id);
    return it == peers.end() ? Player{id, "", id == host}
                             : Player{id, it->second->data, id == host};
  }

  static bool reaches(Target target, PlayerId sender, PlayerId receiver) {
    switch (target) {
      case Target::All:
      case Target::AllSaved:
        return true;
      case Target::Others:
      case Target::OthersSaved:
        return receiver != sender;
      case Target::Host:
      case Target::HostSaved:
        return false;  // decided against the host id by the caller
    }
    return false;
  }
  bool receives(Target target, PlayerId sender, PlayerId receiver) const {
    // Compares with the present host, so a host that targets the host receives its own call.
    if (target == Target::Host || target == Target::HostSaved) return receiver == host;
    return reaches(target, sender, receiver);
  }

  // Checks a call against the rules of its object and relays it to its targets.
  void relay(const PeerPtr& peer, const wire::Call& call, Delivery delivery) {
    std::string what =
        "call " + std::to_string(call.callId) + " on object " + std::to_string(call.object);
    if (peer->channel < 0) return refuse(peer, what + " outside any channel");
    Channel& channel = channels[peer->channel];
    std::string kind;
    // Scene objects have no creator, so the host counts as their owner; a created object replaces
    // this below.
    PlayerId owner = host;
    // Ids from kFirstCreatedId up belong to created objects and are sought in the sender's own
    // channel, so objects of another channel are unknown here. Lower ids name objects of the
    // sender's scene.
    if (call.object >= kFirstCreatedId) {
      auto it = std::find_if(channel.objects.begin(), channel.objects.end(),
                             [&](const wire::Created& c) { return c.object == call.object; });
      if (it == channel.objects.end()) return refuse(peer, what + " (unknown object)");
      kind = it->path;
      owner = it->owner;
    } else if (call.object != kNoNetworkId) {
      kind = RemoteSchema::sceneKind(peer->scene, call.object);
    } else {
      return refuse(peer, what + " (unknown object)");
    }
    // The signature supplies the argument types and who may send. The checks run before anything
    // is relayed or saved, so a refused call has no effect but the refusal count.
    const RemoteSignature* signature = schema->find(kind, call.callId);
    if (!signature) return refuse(peer, what + " (no such remote call on " + kind + ")");
    what += " " + signature->name;
    if (!remoteArgsMatch(signature->argTypes, call.args))
      return refuse(peer, what + " (takes " + describeRemoteArgTypes(signature->argTypes) +
                              ", got " + describeRemoteArgs(call.args) + ")");
    if (signature->sender == RemoteSender::Owner && peer->id != owner)
      return refuse(peer,
                    what + " (only its owner, player " + std::to_string(owner) + ", may send it)");
    if (signature->sender == RemoteSender::Host && peer->id != host)
      return refuse(peer, what + " (only the host may send it)");

    // The sender id comes from the connection, not from the message, so a client cannot speak for
    // another player.
    wire::Relay relayed{call.object, call.callId, peer->id, call.args};
    // Targets are sought within the channel: a call to a host who is elsewhere reaches nobody.
    for (PlayerId id : channel.players) {
      if (!receives(call.target, peer->id, id)) continue;
      if (delivery == Delivery::Quick)
        sendQuick(peers[id], relayed);
      else
        send(peers[id], relayed);
    }
    if (delivery == Delivery::Reliable && isSaved(call.target)) {
      // Keeps the latest call for each object and call id, whoever sent it, and moves it to the
      // end. Sending A, B, A leaves B, A, so a newcomer replays them in the order of their last
      // sends.
      std::erase_if(channel.saved, [&](const SavedCall& s) {
        return s.relay.object == call.object && s.relay.callId == call.callId;
      });
      channel.saved.push_back({relayed, call.target});
    }
  }

  void leaveChannel(const PeerPtr& peer) {
    if (peer->channel < 0) return;
    int id = peer->channel;
    // Reset first, so that leaving again does nothing.
    peer->channel = -1;
    Channel& channel = channels[id];
    std::erase(channel.players, peer->id);
    std::set<NetworkId> gone;
    for (const wire::Created& c : channel.objects)
      if (c.owner == peer->id) gone.insert(c.object);
    // The player's objects and the saved calls on them go together, or a newcomer would be sent
    // calls on objects it never heard of. Calls saved on scene objects stay.
    std::erase_if(channel.objects, [&](const wire::Created& c) { return gone.count(c.object); });
    std::erase_if(channel.saved, [&](const SavedCall& s) { return gone.count(s.relay.object); });
    // Goes out after the erase, so the leaver is not told. No message names the removed objects,
    // only the player.
    for (PlayerId other : channel.players) send(peers[other], wire::PlayerLeft{playerOf(peer->id)});
    // Dropping the empty channel also drops its objects, saved calls and limit, so the next join
    // finds it fresh.
    if (channel.players.empty()) channels.erase(id);
  }

  // --- The quick path -------------------------------------------------------------------------

  void sendQuick(const PeerPtr& peer, const wire::Relay& relay) {
    if (!peer || peer->dead) return;
    if (!peer->udpEndpoint) return send(peer, relay);
    auto bytes = std::make_shared<std::vector<std::uint8_t>>(
        wire::encodeDatagram({kNoPlayer, peer->udpSecret, wire::encodePayload(relay)}));
    // The handler keeps the bytes alive until the send is done and ignores errors, as a quick call
    // may get lost anyway.
    quick.async_send_to(asio::buffer(*bytes), *peer->udpEndpoint,
                        [bytes](asio::error_code, std::size_t) {});
  }

  void receiveDatagram() {
    quick.async_receive_from(asio::buffer(datagram), datagramFrom,
                             [self = shared_from_this()](asio::error_code ec, std::size_t n) {
                               if (ec == asio::error::operation_aborted || self->stopping) return;
                               if (!ec) self->onDatagram(std::span(self->datagram.data(), n));
                               self->receiveDatagram();
                             });
  }

  void onDatagram(std::span<const std::uint8_t> bytes) {
    std::optional<wire::Datagram> d = wire::decodeDatagram(bytes);
    // A datagram that cannot be decoded takes the end iterator too, so the test below stops before
    // it reads d->secret.
    auto it = d ? peers.find(d->player) : peers.end();
    if (it == peers.end() || it->second->udpSecret != d->secret || it->second->dead) {
      // Datagrams can be forged by anyone: log at most once a second.
      if (Clock::now() - lastDatagramLog > std::chrono::seconds(1)) {
        lastDatagramLog = Clock::now();
        Log::warning("Server ignored a datagram from " + datagramFrom.address().to_string() +
                     " that no player signed");
      }
      return;
    }
    const PeerPtr& peer = it->second;
    // Taken from each accepted datagram, so replies follow a client whose address or port changes.
    peer->udpEndpoint = datagramFrom;
    peer->lastHeard = Clock::now();
    std::string error;
    std::optional<wire::Message> message = wire::decodePayload(d->payload, &error);
    if (!message) return refuse(peer, "a malformed quick message (" + error + ")");
    if (auto* call = std::get_if<wire::Call>(&*message)) return relay(peer, *call, Delivery::Quick);
    // A quick ping gets no answer: its work is done above, where it refreshed the endpoint and the
    // time last heard.
    if (!std::holds_alternative<wire::Ping>(*message)) refuse(peer, "a quick message of that kind");
  }

  // --- Time -----------------------------------------------------------------------------------

  void tick() {
    ticker.expires_after(kServerTick);
    ticker.async_wait([self = shared_from_this()](asio::error_code ec) {
      // Cancelling the timer reports an abort, which ends the chain here.
      if (ec == asio::error::operation_aborted || self->stopping) return;
      self->expire();
      self->announce();
      self->tick();
    });
  }

  void expire() {
    Clock::time_point now = Clock::now();
    auto limit = std::chrono::duration<double>(config.timeoutSeconds);
    // drop() only marks the peer and posts its removal, so the map does not change during the
    // walk.
    for (auto& [id, peer] : peers)
      if (now - peer->lastHeard > limit) drop(peer, "silent for too long", false);
    // Measured from the accept and not from the last bytes, so a client cannot stretch the time by
    // sending a little now and then.
    for (const PeerPtr& peer : greeting)
      if (now - peer->accepted > kGreetingDeadline) drop(peer, "it did not greet in time", true);
  }

  void announce() {
    if (!announceTo || Clock::now() < nextAnnounce) return;
    // Counted from now, not from the missed time, so a delay does not cause a burst of
    // announcements.
    nextAnnounce = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(config.announceInterval));
    auto bytes = std::make_shared<std::vector<std::uint8_t>>(wire::encodeAnnouncement(
        {config.name, playerCount.load(), config.maxPlayersPerChannel, internalAddress, tcpPort}));
    // One buffer serves all the sends; each handler shares it, and the last to finish frees it.
    announcer.async_send_to(asio::buffer(*bytes), *announceTo,
                            [bytes](asio::error_code, std::size_t) {});
    for (const udp::endpoint& to : alsoAnnounceTo)
      announcer.async_send_to(asio::buffer(*bytes), to, [bytes](asio::error_code, std::size_t) {});
  }

  // Stops the thread, closes everything and lets the cancelled handlers run out, so that none
  // of them keeps this object alive.
  void shutdown() {
    io.stop();
    if (thread.joinable()) thread.join();
    // Set after the join, so the handlers run below see it and do not queue new work.
    stopping = true;
    asio::error_code ec;
    acceptor.close(ec);
    quick.close(ec);
    announcer.close(ec);
    ticker.cancel();
    for (auto& [id, peer] : peers) close(peer);
    for (const PeerPtr& peer : greeting) close(peer);
    peers.clear();
    greeting.clear();
    channels.clear();
    playerCount = 0;
    // A stopped io_context runs nothing until it is restarted. poll() then runs the cancelled
    // handlers without waiting, and the context is ready for another start.
    io.restart();
    io.poll();
  }
};

LocalServer::LocalServer(ServerConfig config, std::shared_ptr<const RemoteSchema> schema)
    : impl_(std::make_shared<Impl>(std::move(config), std::move(schema))) {}

LocalServer::~LocalServer() {
  stop();
}

bool LocalServer::start(std::string& error) {
  if (impl_->running) return true;
  if (!impl_->open(error)) {
    // open() may have opened some sockets before it failed; this closes them, so a later start
    // begins with closed ones.
    impl_->shutdown();
    return false;
  }
  // shutdown() leaves this set. It has to be cleared before begin(), or the first handlers would
  // return at once.
  impl_->stopping = false;
  impl_->begin();
  impl_->running = true;
  // The thread starts after begin(), since io.run() returns at once without work. It holds the
  // Impl itself until shutdown() joins it.
  impl_->thread = std::thread([impl = impl_] { impl->io.run(); });
  Log::info("Server \"" + impl_->config.name + "\" listening on TCP " +
            std::to_string(impl_->tcpPort) + ", UDP " + std::to_string(impl_->udpPort));
  return true;
}

void LocalServer::stop() {
  // Makes a second stop harmless, such as the destructor's after an explicit one.
  if (!impl_->running) return;
  impl_->running = false;
  impl_->shutdown();
}

bool LocalServer::running() const {
  return impl_->running;
}
std::uint16_t LocalServer::tcpPort() const {
  // The port actually bound, known once start() has succeeded.
  return impl_->tcpPort;
}
std::uint16_t LocalServer::udpPort() const {
  return impl_->udpPort;
}
const ServerConfig& LocalServer::config() const {
  return impl_->config;
}
const std::string& LocalServer::hostToken() const {
  return impl_->token;
}
std::uint64_t LocalServer::serverId() const {
  return impl_->serverId;
}
int LocalServer::playerCount() const {
  // Reads the atomic count and not the peers map, which belongs to the server thread.
  return impl_->playerCount;
}

}  // namespace eng::net
